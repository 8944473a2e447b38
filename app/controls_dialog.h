// CONTROLS...: the keys of play, one button per control showing its key. A
// click on a button (or Enter on it) waits for the next key, which becomes
// that control's key unless it is refused: a menu key (F1 to F12, Esc) or a
// key of another control, said in the line under the buttons. RESTORE
// DEFAULTS puts back the game's own keys. OK keeps what is shown; CANCEL
// (or Esc, when no key is awaited) drops it.
#pragma once

#include "session/controls.h"

#include <QDialog>

class QLabel;
class QPushButton;

class ControlsDialog : public QDialog {
  public:
    ControlsDialog(const KeyBindings& bindings, QWidget* parent = nullptr);

    const KeyBindings& bindings() const { return bindings_; }

    QPushButton* keyButtons[ControlCount];
    QLabel* message;
    QPushButton *restoreButton, *okButton, *cancelButton;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void await(int control);
    void showKeys();

    KeyBindings bindings_;
    int awaited_ = -1; // the control whose new key is awaited, or -1
};
