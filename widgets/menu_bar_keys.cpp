#include "widgets/menu_bar_keys.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

namespace {

class MenuBarKeys : public QObject {
  public:
    explicit MenuBarKeys(QMainWindow* window)
        : QObject(window), window_(window), bar_(window->menuBar()) {
        bar_->installEventFilter(this);
        // What had the keys before the menu bar took them.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            if (now == bar_ && old && old->window() == window_) before_ = old;
        });
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The bar takes the keys while a menu closes; look once it has.
        if (watched == bar_ && event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, this, &MenuBarKeys::giveKeysBack);
        return false;
    }

  private:
    void giveKeysBack() {
        if (window_->focusWidget() != bar_) return;
        if (auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            // Moving from menu to menu: once this one closes.
            connect(
                open, &QMenu::aboutToHide, this,
                [this] { QTimer::singleShot(0, this, &MenuBarKeys::giveKeysBack); },
                Qt::SingleShotConnection);
            return;
        }
        // Losing the keys ends the bar's keyboard mode and its highlight.
        QWidget* back = before_ ? before_.data() : window_;
        back->setFocus(Qt::OtherFocusReason);
    }

    QMainWindow* window_;
    QMenuBar* bar_; // the window's own, which lives as long as this
    QPointer<QWidget> before_;
};

} // namespace

void keepKeysOffTheMenuBar(QMainWindow* window) {
    new MenuBarKeys(window);
}
