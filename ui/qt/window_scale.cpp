/*
 * Turns a screen's pixel density into a font and a length scale measured from that font.
 */
#include "window_scale.h"

#include <QFontDatabase>
#include <QFontMetrics>

#include "text.h"

namespace tavlora::qt {

QString WindowFontFamily() {
    const QString wanted = ToQString(design::MainWindow().fontFamily);
    return QFontDatabase::hasFamily(wanted) ? wanted : QStringLiteral("DejaVu Sans");
}

WindowScale ComputeWindowScale(int pixelsPerInch) {
    WindowScale scale;
    scale.font = QFont(WindowFontFamily());
    scale.font.setStyleHint(QFont::SansSerif);
    scale.font.setPixelSize(design::FontPixelHeightFor(pixelsPerInch));
    // This comes last because the measured height depends on the family and pixel size set above.
    scale.length = design::LengthScaleFor(pixelsPerInch, QFontMetrics(scale.font).height());
    return scale;
}

}  // namespace tavlora::qt
