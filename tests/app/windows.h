// The program's three windows, made as the program entry makes them, and
// helpers for answering the message boxes and file dialogs they open.
//
// Every set of windows keeps its settings (the zoom, the rooms reached) in a
// temporary directory of its own, so that no test reads or writes the
// user's; a test that starts the program again hands the same one on.
//
// Modal dialogs run their own event loop, so a test arranges the answer
// before the command that opens one: `whenModal` polls from a timer until a
// modal window is open and then hands it to the answer.
#pragma once

#include "app/connect_windows.h"
#include "app/main_window.h"
#include "app/wait_dialog.h"
#include "editor/editor_window.h"
#include "session/room_set_file.h"
#include "tests/support/menu_items.h"
#include "widgets/help_window.h"
#include "widgets/room_file_dialog.h"
#include "widgets/zoom.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

// A directory for the settings, removed with the last set of windows that uses it.
struct SettingsDir {
    QTemporaryDir dir;
    QString file() const { return dir.filePath(QStringLiteral("zommel/zommel.conf")); }
    // What is remembered under `key`, as text; empty when nothing is.
    QString value(const QString& key) const {
        return QSettings(file(), QSettings::IniFormat).value(key).toString();
    }
    void setValue(const QString& key, const QString& value) const {
        QSettings(file(), QSettings::IniFormat).setValue(key, value);
    }
};

inline std::shared_ptr<SettingsDir> useSettings(std::shared_ptr<SettingsDir> settings) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings->dir.path());
    return settings;
}

struct Windows {
    // With `quietTimer`, the game's timer ticks only once an hour, so that
    // the tests drive the game tick by tick with tick(). `scale` is the
    // --scale of the command line, 0 when none is given.
    explicit Windows(bool quietTimer = true, int scale = 0,
                     std::shared_ptr<SettingsDir> settingsDir = std::make_shared<SettingsDir>())
        : settings(useSettings(std::move(settingsDir))), zoom(scale), help(&zoom),
          mainWindow(QCoreApplication::applicationDirPath() + QLatin1Char('/'), zoom, help),
          editor(zoom, help), waitDialog(mainWindow.tickTimer()) {
        connectWindows(mainWindow, editor);
        mainWindow.setWaitDialog(&waitDialog);
        if (quietTimer) mainWindow.tickTimer().setInterval(3600 * 1000);
        mainWindow.show();
    }

    Game& game() { return mainWindow.game(); }
    // Ticks as the window's timer does.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) mainWindow.tick();
    }

    std::shared_ptr<SettingsDir> settings;
    Zoom zoom;
    HelpWindow help;
    MainWindow mainWindow;
    EditorWindow editor;
    WaitDialog waitDialog;
};

// Puts `code` into byte `cell` of the editor's ten rooms and shows it.
inline void setEditorCell(EditorWindow& editor, int cell, std::uint8_t code) {
    RoomSet rooms = editor.roomSet();
    rooms[cell] = code;
    editor.setRoomSet(rooms);
}

// Clears the room in play at once, as if the last apple had been taken and
// she stood on top of the room, and goes on with a key after the clear screen.
inline void clearTheRoom(Windows& w) {
    Game& g = w.game();
    g.ApplesLeft = 0;
    g.Player.x = 0; // over the stone column: she stays up there
    g.Player.y = -32;
    w.tick();
    QCOMPARE(g.GameState, StateClearPause);
    w.tick(5);
    w.mainWindow.keyDown(VkOther);
    w.tick();
    w.mainWindow.keyUp(VkOther);
}

// Runs `action` inside the application's message loop and tells whether it
// ended the loop (true) or left it running. The loop counts as left running
// once nothing is left to happen: no dialog open and no answer to one still
// waiting for it (a loaded machine may take its time over both).
inline bool endsTheProgram(const std::function<void()>& action) {
    QTimer::singleShot(0, action);
    QTimer fallback;
    QObject::connect(&fallback, &QTimer::timeout, [] {
        const QList<QTimer*> timers = qApp->findChildren<QTimer*>(Qt::FindDirectChildrenOnly);
        const bool answerWaits =
            std::any_of(timers.begin(), timers.end(), [](QTimer* t) { return t->isActive(); });
        if (!QApplication::activeModalWidget() && !answerWaits) QCoreApplication::exit(99);
    });
    fallback.start(300);
    return QCoreApplication::exec() == 0;
}

// Activates `window` and waits until Qt counts it as the active window, so
// that its menu's shortcuts apply.
inline bool activate(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// Whether `view` shows exactly the pixels of `surface`, each as a square of
// `scale` x `scale` pixels of the view (times the screen's device pixel
// ratio), with no blending at the edges.
inline bool viewShows(QWidget* view, const Surface& surface, int scale = 1) {
    const QPixmap grabbed = view->grab();
    const QImage shown = grabbed.toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = grabbed.devicePixelRatio();
    if (shown.size() != QSize(surface.width(), surface.height()) * scale * ratio) return false;
    const double step = scale * ratio;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != surface.at(int(x / step), int(y / step))) return false;
    return true;
}

// What a modal window looked like when it was answered.
struct ModalSeen {
    bool opened = false;
    QString className, title, typedName;
    QString text; // a message box's text; for a file dialog, the question it asked
    QStringList nameFilters;
    QString defaultSuffix;
    bool nonNative = false;
    bool save = false;
    bool existingOnly = false;
    bool confirmsOverwrite = false;
    QString directory;
    bool stayedOpen = false; // the file dialog refused the name and was cancelled
};

// Arranges `answer` for the next modal window of the kind `T` to open
// (QMessageBox or QFileDialog), and records what it showed. The poll ends
// when the caller drops the record, or after a few seconds, so that a
// window that never opens fails the test instead of hanging it.
template <typename T>
std::shared_ptr<ModalSeen> whenModal(std::function<void(T*, ModalSeen&)> answer,
                                     std::function<bool(T*)> wanted = nullptr) {
    auto seen = std::make_shared<ModalSeen>();
    auto* poll = new QTimer(qApp);
    auto waited = std::make_shared<int>(0);
    std::weak_ptr<ModalSeen> record = seen;
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        const std::shared_ptr<ModalSeen> seen = record.lock();
        if (!seen || ++*waited > 500) {
            poll->stop();
            poll->deleteLater();
            return;
        }
        T* modal = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!modal || !modal->isVisible() || (wanted && !wanted(modal))) return;
        poll->stop();
        poll->deleteLater();
        seen->opened = true;
        QWidget* widget = modal;
        seen->className = QString::fromLatin1(widget->metaObject()->className());
        seen->title = widget->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(widget)) seen->text = box->text();
        if (auto* dialog = qobject_cast<QFileDialog*>(widget)) {
            if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                seen->typedName = edit->text();
            seen->nameFilters = dialog->nameFilters();
            seen->defaultSuffix = dialog->defaultSuffix();
            seen->nonNative = dialog->testOption(QFileDialog::DontUseNativeDialog);
            seen->save = dialog->acceptMode() == QFileDialog::AcceptSave;
            seen->existingOnly = dialog->fileMode() == QFileDialog::ExistingFile;
            seen->confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
            seen->directory = dialog->directory().absolutePath();
        }
        answer(modal, *seen);
    });
    poll->start(10);
    return seen;
}

template <typename T> std::shared_ptr<ModalSeen> whenModal(std::function<void(T*)> answer) {
    return whenModal<T>(
        std::function<void(T*, ModalSeen&)>([answer](T* modal, ModalSeen&) { answer(modal); }));
}

// Answers a message box with one of its buttons; with `containing`, only a
// box whose text contains it.
inline std::shared_ptr<ModalSeen> answerBox(QMessageBox::StandardButton button,
                                            const QString& containing = QString()) {
    return whenModal<QMessageBox>(
        [button](QMessageBox* box, ModalSeen&) {
            if (QAbstractButton* b = box->button(button))
                b->click();
            else
                box->close();
        },
        [containing](QMessageBox* box) { return box->text().contains(containing); });
}

// Answers the warning that SAVE ("save") and PLAY EDIT ("playEdit") give
// before rooms that cannot be cleared: its Anyway button with `goOn`, else
// its way back. The record's text is the warning's.
inline std::shared_ptr<ModalSeen> answerRoomsWarning(const QString& command, bool goOn) {
    return whenModal<QMessageBox>(
        [command, goOn](QMessageBox* box, ModalSeen&) {
            box->findChild<QAbstractButton*>(command + (goOn ? "AnywayButton" : "BackButton"))
                ->click();
        },
        [command](QMessageBox* box) { return box->objectName() == command + "WarningBox"; });
}

// Types `name` into a file dialog's name box and presses its OK button the
// way Enter does; an empty name cancels the dialog instead. A question the
// dialog asks on the way (overwrite?) or a refusal of its own (file not
// found) is answered with `nested` and recorded. When the dialog does not
// take the name (a wildcard, a missing file, No to overwriting), it is
// cancelled after that. With `only`, only a dialog that opens or saves as
// it says is answered.
inline std::shared_ptr<ModalSeen>
chooseFile(const QString& name, QMessageBox::StandardButton nested = QMessageBox::Ok,
           std::optional<QFileDialog::AcceptMode> only = std::nullopt) {
    std::function<bool(QFileDialog*)> wanted = [only](QFileDialog* dialog) {
        return !only || dialog->acceptMode() == *only;
    };
    return whenModal<QFileDialog>(
        [name, nested](QFileDialog* dialog, ModalSeen& seen) {
            if (name.isEmpty()) {
                dialog->reject();
                return;
            }
            // Typed as a user types: into the focused name box, which the dialog
            // then leaves alone while it lists the directory. A window that
            // was active a moment before (a message box just closed) may take
            // the focus back and let the listing select the proposed file
            // over the name: then it is typed again.
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            for (int attempt = 0; attempt < 5; ++attempt) {
                dialog->activateWindow();
                if (!QTest::qWaitForWindowActive(dialog, 2000))
                    qWarning("the file dialog is not active");
                edit->setFocus(Qt::OtherFocusReason);
                edit->setText(name);
                QTest::qWait(20);
                if (edit->text() == name) break;
            }
            const auto box = answerBox(nested); // dropped, and so ended, on return
            static_cast<QDialog*>(dialog)->accept();
            if (box->opened) seen.text = box->text;
            if (dialog->isVisible()) {
                seen.stayedOpen = true;
                dialog->reject();
            }
        },
        wanted);
}
