// ZOMMEL & VRIX: program entry.
#include "app/command_line.h"
#include "app/connect_windows.h"
#include "app/main_window.h"
#include "app/recorder.h"
#include "app/wait_dialog.h"
#include "editor/editor_window.h"
#include "game/pictures.h"
#include "widgets/help_window.h"
#include "widgets/zoom.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

#include <cstdio>
#include <exception>
#include <memory>
#include <thread>

namespace {

// Without a session bus, libdbus starts one (a launcher, and a bus daemon
// that outlives the game) the first time anything asks for the bus: here the
// accessibility bridge, as the first widget comes up, holding back the first
// frame meanwhile. No screen reader listens on a bus started that late, so
// where the environment names no bus and the runtime directory holds none,
// the game says there is none.
void noBusLauncher() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"))) return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/no-session-bus");
}

// Shows an exception that escapes a handler in the standard error box.
void showException(const char* what) {
    QMessageBox::critical(nullptr, QStringLiteral("ZOMMEL & VRIX"), QString::fromLocal8Bit(what));
}

class Application : public QApplication {
  public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            showException(e.what());
        } catch (...) {
            showException("Unknown error.");
        }
        return false;
    }
};

} // namespace

int main(int argc, char* argv[]) {
    // The command line is read before any window exists: --help, --version
    // and a bad argument need no display.
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    GameOptions options;
    QString text;
    switch (parseGameArguments(args, options, text)) {
    case CommandLine::Help:
    case CommandLine::Version:
        std::fputs(text.toLocal8Bit().constData(), stdout);
        return 0;
    case CommandLine::Error:
        std::fprintf(stderr, "zommel: %s\n", text.toLocal8Bit().constData());
        return 2;
    case CommandLine::Run:
        break;
    }
    std::unique_ptr<Recorder> recorder;
    if (!options.recordFile.isEmpty()) {
        recorder = std::make_unique<Recorder>();
        QString error;
        if (!recorder->open(options.recordFile, error)) {
            std::fprintf(stderr, "zommel: %s\n", error.toLocal8Bit().constData());
            return 2;
        }
    }

    // The pictures decode on another core while the toolkit comes up; the
    // main window waits for them only if they are not done by then.
    std::thread pictures([] {
        builtInSpriteSheet();
        builtInPaletteStrip();
    });
    struct Join {
        std::thread& thread;
        ~Join() { thread.join(); }
    } joinPictures{pictures};

    // The menu bars stay in the windows: with this said before any menu bar
    // exists, none asks the session bus for a global menu on the way to the
    // first frame.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    noBusLauncher();
    Application app(argc, argv);
    // Anything that escapes start-up or the message loop is shown in the
    // standard error box; the program still returns 0.
    try {
        // The application's title. (A display name would be appended to every
        // window caption on some desktops, so none is set.)
        QApplication::setApplicationName(QStringLiteral("ZOMMEL & VRIX"));
        // The desktop entry the windows belong to, for the desktop's task bar
        // (the entry also names the X11 class, StartupWMClass=zommel).
        QGuiApplication::setDesktopFileName(QStringLiteral(ZOMMEL_APP_ID));
        // The program ends with the main window, not when the last window goes.
        QApplication::setQuitOnLastWindowClosed(false);
        // Both windows show the game at one zoom; --scale overrides the
        // remembered one for this run.
        Zoom zoom(options.scale);
        HelpWindow help(&zoom);
        MainWindow mainWindow(QDir(QCoreApplication::applicationDirPath()).absolutePath() +
                                  QDir::separator(),
                              zoom, help);
        // The main window is on its way to the screen before the hidden
        // windows are made; all of them exist before the first tick.
        mainWindow.show();
        EditorWindow editor(zoom, help);
        WaitDialog waitDialog(mainWindow.tickTimer());
        connectWindows(mainWindow, editor);
        mainWindow.setWaitDialog(&waitDialog);
        // The recording starts on the title screen, before the first tick.
        if (recorder) mainWindow.startRecording(std::move(recorder));
        app.exec();
    } catch (const std::exception& e) {
        showException(e.what());
    } catch (...) {
        showException("Unknown error.");
    }
    return 0;
}
