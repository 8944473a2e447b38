// Putting the game's pictures together from the text sources.
#pragma once

#include <QImage>
#include <QString>

#include <string>
#include <vector>

namespace art {

struct Icon {
    int size;
    QImage image;
};

// An icon the browser page offers to install it with, by its name: "192",
// "512", and "maskable-512" (on black to its edges, the apple well inside
// the circle that any mask leaves).
struct WebIcon {
    std::string name;
    QImage image;
};

struct Artwork {
    QImage sheet;                  // 512 x 384, opaque
    QImage strip;                  // 512 x 32, opaque: the editor's palette
    std::vector<Icon> icons;       // the program icon in several sizes, transparent around
    std::vector<WebIcon> webIcons; // the larger icons of the browser page
};

// The names of the browser page's icons.
std::vector<std::string> webIconNames();

// The sizes of the program icon, in pixels square.
std::vector<int> iconSizes();

// Reads every source in sourceDir and draws all pictures. Throws SourceError
// when a source is malformed or breaks a rule the game relies on.
Artwork drawArtwork(const QString& sourceDir);

} // namespace art
