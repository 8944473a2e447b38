// The WAIT dialog: sets the game's tick interval in milliseconds. It is not
// modal; the game runs on behind it.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

class WaitDialog : public QWidget {
    Q_OBJECT
  public:
    WaitDialog(QTimer& gameTimer, QWidget* parent = nullptr);

    // WAIT: shows the current interval, selected, and brings the dialog to the front.
    void open(int intervalMs);
    // OK: applies the typed value, or says "error!" for one that is not positive.
    void onOk();

    // Reads a number the way the edit box's text is taken: leading blanks,
    // one sign, then digits up to the first other character; no digits give 0.
    static long parseInterval(const QString& text);

    QLineEdit* intervalEdit;
    QLabel* intervalLabel;
    QPushButton* okButton;
    QPushButton* cancelButton;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override; // Enter in the edit box is OK

  private:
    QTimer& tickTimer_;
};
