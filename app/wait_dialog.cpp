/*
 * Builds the WAIT window at fixed pixel places and writes a typed interval straight into the
 * game's timer. open() fills the edit box and selects its text; OK, or Enter caught by the event
 * filter, parses the text with parseInterval() and then either sets the timer and hides, or shows
 * an error box and stays open. CANCEL only hides.
 */
#include "app/wait_dialog.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <climits>

namespace {

// Takes the first listed family that is installed, compared without regard to case.
QFont dialogFont() {
    // A 12-pixel Japanese gothic face when one is installed, else the default sans.
    static const char* const gothics[] = {
        "MS PGothic", "MS UI Gothic", "IPAPGothic",       "IPAGothic",    "VL PGothic",
        "VL Gothic",  "TakaoPGothic", "Noto Sans CJK JP", "Noto Sans JP", "Source Han Sans JP"};
    QFont font;
    const QStringList installed = QFontDatabase::families();
    for (const char* family : gothics) {
        if (installed.contains(QLatin1String(family), Qt::CaseInsensitive)) {
            font.setFamily(QString::fromLatin1(family));
            break;
        }
    }
    // If no listed family was set, the family is still the default one, and the sans-serif hint
    // asks for a sans face instead.
    if (font.family() == QFont().family()) font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(12);
    // The gothic face is narrow: a wider stand-in is condensed until the
    // label's caption fits its 78 pixels.
    for (int stretch : {QFont::SemiCondensed, QFont::Condensed, QFont::ExtraCondensed}) {
        // Measured before each step, so a font that already fits is never condensed; after
        // ExtraCondensed no further check is made.
        if (QFontMetrics(font).horizontalAdvance(QStringLiteral("MILI SECONDS")) <= 78) break;
        font.setStretch(stretch);
    }
    return font;
}

} // namespace

WaitDialog::WaitDialog(QTimer& gameTimer, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      tickTimer_(gameTimer) {
    setWindowTitle(QStringLiteral("WAIT"));
    setFont(dialogFont());
    // The children sit at absolute pixel positions inside this 171 x 81 box, so changing the size
    // means moving them as well.
    setFixedSize(171, 81);

    intervalEdit = new QLineEdit(this);
    intervalEdit->setGeometry(16, 8, 57, 20);
    intervalEdit->setFrame(false);
    intervalEdit->setMaxLength(4);
    // Filtered so that Enter in the edit box acts as OK; the buttons are not auto-default, so
    // Enter never goes to them.
    intervalEdit->installEventFilter(this);

    intervalLabel = new QLabel(QStringLiteral("MILI SECONDS"), this);
    intervalLabel->setGeometry(80, 16, 78, 12);

    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setGeometry(16, 48, 65, 25);
    okButton->setAutoDefault(false);
    cancelButton = new QPushButton(QStringLiteral("CANCEL"), this);
    cancelButton->setGeometry(88, 48, 65, 25);
    cancelButton->setAutoDefault(false);
    setTabOrder(intervalEdit, okButton);
    setTabOrder(okButton, cancelButton);

    connect(okButton, &QPushButton::clicked, this, &WaitDialog::onOk);
    connect(cancelButton, &QPushButton::clicked, this, &QWidget::hide);

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        // Centred on the primary screen's whole geometry, not on its available area.
        move(s.width() / 2 - width() / 2, s.height() / 2 - height() / 2);
    }
}

void WaitDialog::open(int intervalMs) {
    intervalEdit->setText(QString::number(intervalMs));
    // Selected, so that what is typed replaces it.
    intervalEdit->selectAll();
    intervalEdit->setFocus();
    show();
    raise();
    activateWindow();
}

long WaitDialog::parseInterval(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    const char* p = bytes.constData();
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    bool negative = false;
    // Example: " -12x" skips the blank, records the sign, reads 12 and stops at x, giving -12.
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    long value = 0;
    // Saturates: once another digit could pass LONG_MAX, the value sticks at LONG_MAX, so a long
    // run of digits cannot overflow.
    for (; *p >= '0' && *p <= '9'; ++p)
        value = value > (LONG_MAX - 9) / 10 ? LONG_MAX : value * 10 + (*p - '0');
    return negative ? -value : value;
}

void WaitDialog::onOk() {
    const long value = parseInterval(intervalEdit->text());
    if (value > 0) {
        // A value above INT_MAX is cut to INT_MAX, since QTimer takes an int interval.
        tickTimer_.setInterval(static_cast<int>(value > INT_MAX ? INT_MAX : value));
        hide();
        return;
    }
    // Zero, a negative number or no digits at all lead here; the dialog stays open with its text
    // unchanged.
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("WAIT"), QStringLiteral("error!"),
                    QMessageBox::Ok, this);
    box.exec();
}

bool WaitDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == intervalEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            onOk();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
