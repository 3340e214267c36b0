#include "error_box.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

#include "fitted_box_text.h"
#include "text.h"

namespace tavlora::qt {

void SetFittedText(QMessageBox& box, const std::string& text, const QScreen& screen) {
    // A net text such as "<b>x</b>" is shown as typed, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(QStringLiteral(" "));
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QFontMetrics metrics(label != nullptr ? label->font() : box.font());
    // The box wraps its text at about half the screen's width, 500 pixels at
    // most, less the icon and the margins; lines no wider than that are
    // never wrapped again. Two thirds of the height for the text leave room
    // for the title bar, the buttons and the margins; a shortened text has
    // the details beside it, which once shown add their 100-pixel text area
    // and margins.
    const QRect available = screen.availableGeometry();
    const int lineWidth = std::max(100, std::min(available.width() / 2, 500) - 150);
    const auto width = [&](std::string_view character) { return metrics.horizontalAdvance(ToQString(character)); };
    const auto linesIn = [&](int height) { return std::max(1, height / std::max(1, metrics.lineSpacing())); };
    const int textHeight = available.height() * 2 / 3;
    const shell::FittedBoxText fitted =
        shell::FitBoxText(text, shell::BoxSpace{lineWidth, linesIn(textHeight), linesIn(textHeight - 150)}, width);
    box.setText(ToQString(fitted.shown));
    if (fitted.shortened) box.setDetailedText(ToQString(text));
    box.setDefaultButton(QMessageBox::Ok);
}

}  // namespace tavlora::qt
