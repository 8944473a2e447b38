#include "solver/state_store.h"

#include <cstring>

// A state is kept as runs over its bytes XOR the base's: a 16-bit count of
// equal bytes to skip, a 16-bit count of differing bytes, then those bytes
// XOR the base, repeated to the end.
namespace {

constexpr std::size_t StateBytes = sizeof(EngineState);
static_assert(StateBytes < 65536, "run lengths are 16-bit");

const std::uint8_t* bytesOf(const EngineState& state) {
    return reinterpret_cast<const std::uint8_t*>(&state);
}

void put16(std::vector<std::uint8_t>& out, std::size_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

std::size_t get16(const std::uint8_t* p) {
    return p[0] | static_cast<std::size_t>(p[1]) << 8;
}

} // namespace

StateStore::StateStore(const EngineState& base) : base_(base) {}

StateStore::Span StateStore::encode(const EngineState& state) {
    const std::uint8_t* now = bytesOf(state);
    const std::uint8_t* was = bytesOf(base_);
    const std::uint64_t start = data_.size();
    std::size_t i = 0;
    while (i < StateBytes) {
        const std::size_t skipFrom = i;
        while (i < StateBytes && now[i] == was[i]) ++i;
        if (i == StateBytes) break;
        const std::size_t differFrom = i;
        // A run of differing bytes ends where four equal ones (or the end) follow.
        auto equalAhead = [&](std::size_t at) {
            std::size_t n = 0;
            while (at + n < StateBytes && n < 4 && now[at + n] == was[at + n]) ++n;
            return n;
        };
        for (std::size_t equal; (equal = equalAhead(i)) < 4 && i + equal < StateBytes;)
            i += equal + 1;
        put16(data_, differFrom - skipFrom);
        put16(data_, i - differFrom);
        for (std::size_t k = differFrom; k < i; ++k)
            data_.push_back(static_cast<std::uint8_t>(now[k] ^ was[k]));
    }
    return {start, static_cast<std::uint32_t>(data_.size() - start)};
}

std::uint32_t StateStore::add(const EngineState& state) {
    offsets_.push_back(encode(state));
    return static_cast<std::uint32_t>(offsets_.size() - 1);
}

void StateStore::replace(std::uint32_t index, const EngineState& state) {
    // The old runs stay where they are; a search replaces a state seldom.
    offsets_[index] = encode(state);
}

void StateStore::load(std::uint32_t index, EngineState& out) const {
    std::memcpy(static_cast<void*>(&out), &base_, StateBytes);
    auto* bytes = reinterpret_cast<std::uint8_t*>(&out);
    const Span span = offsets_[index];
    const std::uint8_t* p = data_.data() + span.at;
    const std::uint8_t* end = p + span.length;
    std::size_t at = 0;
    while (p < end) {
        at += get16(p);
        const std::size_t length = get16(p + 2);
        p += 4;
        for (std::size_t k = 0; k < length; ++k) bytes[at + k] ^= p[k];
        at += length;
        p += length;
    }
}
