// Many game states kept at once, each stored as its difference from one base
// state: a state in play differs from its room start in a few hundred bytes
// of its 9 KB, so a search can keep tens of thousands of them.
#pragma once

#include "game/engine.h"

#include <cstdint>
#include <vector>

class StateStore {
  public:
    explicit StateStore(const EngineState& base);

    // Keeps a copy of `state`; returns its number.
    std::uint32_t add(const EngineState& state);
    // Replaces state `index` with `state`.
    void replace(std::uint32_t index, const EngineState& state);
    // Writes state `index` into `out`.
    void load(std::uint32_t index, EngineState& out) const;

    std::size_t size() const { return offsets_.size(); }
    std::size_t bytes() const { return data_.capacity() + offsets_.capacity() * sizeof(Span); }

  private:
    struct Span {
        std::uint64_t at;
        std::uint32_t length;
    };
    Span encode(const EngineState& state);

    EngineState base_;
    std::vector<std::uint8_t> data_; // every state's runs, one after another
    std::vector<Span> offsets_;
};
