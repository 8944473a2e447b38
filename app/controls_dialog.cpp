/*
 * Works on its own copy of the bindings, which the caller reads back after OK. A click sets
 * awaited_ and relabels the buttons. An event filter on every button of the dialog then catches
 * the next key wherever focus is, tries it on the copy through KeyBindings::bind, and shows the
 * outcome under the grid. showKeys redraws every label from the copy and awaited_.
 */
#include "app/controls_dialog.h"

#include "widgets/key_bindings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ControlsDialog::ControlsDialog(const KeyBindings& bindings, QWidget* parent)
    : QDialog(parent), bindings_(bindings) {
    setWindowTitle(QStringLiteral("CONTROLS"));
    auto* grid = new QGridLayout;
    // Row c of the grid is control c.
    for (int c = 0; c < ControlCount; ++c) {
        const ControlInfo& info = controlInfo(c);
        auto* name = new QLabel(QString::fromLatin1(info.name), this);
        keyButtons[c] = new QPushButton(this);
        keyButtons[c]->setObjectName(QStringLiteral("key_") + QString::fromLatin1(info.id));
        keyButtons[c]->setAutoDefault(false);
        // Wide enough for the waiting caption plus 24 pixels, so the button keeps its width when
        // its text changes.
        keyButtons[c]->setMinimumWidth(
            keyButtons[c]->fontMetrics().horizontalAdvance(QStringLiteral("PRESS A KEY...")) + 24);
        name->setBuddy(keyButtons[c]);
        connect(keyButtons[c], &QPushButton::clicked, this, [this, c] { await(c); });
        keyButtons[c]->installEventFilter(this);
        grid->addWidget(name, c, 0);
        grid->addWidget(keyButtons[c], c, 1);
    }
    message = new QLabel(this);
    message->setObjectName(QStringLiteral("message"));
    message->setWordWrap(true);
    message->setText(QStringLiteral("Click a control, then press its new key."));

    restoreButton = new QPushButton(QStringLiteral("RESTORE DEFAULTS"), this);
    okButton = new QPushButton(QStringLiteral("OK"), this);
    cancelButton = new QPushButton(QStringLiteral("CANCEL"), this);
    restoreButton->setAutoDefault(false);
    cancelButton->setAutoDefault(false);
    okButton->setDefault(true);
    connect(restoreButton, &QPushButton::clicked, this, [this] {
        bindings_ = KeyBindings::defaults();
        // A key awaited when RESTORE DEFAULTS is pressed is no longer awaited.
        awaited_ = -1;
        message->setText(QStringLiteral("The game's own keys are back."));
        showKeys();
    });
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Key events reach the focused widget, so these buttons need the filter too, for a key awaited
    // while one of them has focus.
    for (QPushButton* b : {restoreButton, okButton, cancelButton}) b->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(restoreButton);
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(message);
    layout->addLayout(buttons);
    message->setMinimumWidth(360);
    showKeys();
    keyButtons[0]->setFocus();
}

void ControlsDialog::await(int control) {
    awaited_ = control;
    showKeys();
    message->setText(QStringLiteral("Press the new key for %1.")
                         .arg(QString::fromLatin1(controlInfo(control).name)));
}

void ControlsDialog::showKeys() {
    for (int c = 0; c < ControlCount; ++c)
        keyButtons[c]->setText(c == awaited_ ? QStringLiteral("PRESS A KEY...")
                                             : QString::fromStdString(keyLabel(bindings_.key(c))));
}

// While a key is awaited, the next key pressed anywhere in the dialog is
// taken for it, Esc and Enter included; auto-repeats and the releases are
// swallowed.
bool ControlsDialog::eventFilter(QObject* watched, QEvent* event) {
    // With nothing awaited, or an event that is not a key, the dialog handles it as usual.
    // ShortcutOverride is accepted below, so a key that has a shortcut comes through as a plain
    // key press instead.
    if (awaited_ < 0 || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease &&
                         event->type() != QEvent::ShortcutOverride))
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() != QEvent::KeyPress || key->isAutoRepeat()) {
        event->accept();
        return true;
    }
    const int control = awaited_;
    // The wait ends before the bind, so a refused key ends it too and the control must be clicked
    // again.
    awaited_ = -1;
    std::string why;
    if (bindings_.bind(control, keyNameOf(key->key()), why))
        message->setText(QStringLiteral("%1 is now %2.")
                             .arg(QString::fromLatin1(controlInfo(control).name),
                                  QString::fromStdString(keyLabel(bindings_.key(control)))));
    else
        message->setText(QString::fromStdString(why));
    showKeys();
    // The key never reaches the dialog: Esc does not cancel it, and Enter does not press OK.
    return true;
}
