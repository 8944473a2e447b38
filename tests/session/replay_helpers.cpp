/*
 * Runs zommel-replay inside the test program by handing runReplay string streams for its standard
 * input, output and error, and keeps the status and both texts in a RunOutput. lines splits
 * standard output, and trace parses each of those lines as a JSON object. The other helpers build
 * a room set's bytes, write bytes into a temporary directory, and read one cell of a trace line's
 * PlayMap.
 */
#include "tests/session/replay_helpers.h"

#include "session/replay_command.h"

#include <QFile>
#include <QJsonDocument>

#include <sstream>
#include <stdexcept>

// getline drops each line end; a last line without one is still kept, and empty output gives no
// lines.
std::vector<std::string> RunOutput::lines() const {
    std::vector<std::string> result;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

// Any line that is not a JSON object throws, an empty line included, with the line and the
// parser's message.
std::vector<QJsonObject> RunOutput::trace() const {
    std::vector<QJsonObject> result;
    for (const std::string& line : lines()) {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
        if (!doc.isObject())
            throw std::runtime_error("a trace line is not a JSON object: " + line + " (" +
                                     error.errorString().toStdString() + ")");
        result.push_back(doc.object());
    }
    return result;
}

// The streams are read only after runReplay returns, so out and err hold all that the run wrote.
RunOutput runReplayWith(const std::vector<std::string>& args, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out, err;
    RunOutput result;
    result.status = runReplay(args, in, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

std::string roomSetBytes(std::initializer_list<Room> rooms) {
    const RoomSet set = roomSetWith(rooms);
    return std::string(set.begin(), set.end());
}

// Throws when the file cannot be opened or fewer bytes are written than given; the QFile closes
// when it goes out of scope.
std::string writeTestFile(const QTemporaryDir& dir, const char* name, const std::string& bytes) {
    const QString path = dir.filePath(QString::fromUtf8(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()))
        throw std::runtime_error("cannot write the test file " + path.toStdString());
    return path.toStdString();
}

// Row r starts at (r + 1) * RoomColumns because the guard row, r = -1, fills the first RoomColumns
// characters.
char playMapCell(const QJsonObject& line, int r, int c) {
    const QString map = line.value(QStringLiteral("PlayMap")).toString();
    return map.at((r + 1) * RoomColumns + c).toLatin1();
}
