#include "window_scale.h"

#include <QFontDatabase>
#include <QFontMetrics>

#include "text.h"
#include "window_design.h"

namespace tavlora::qt {

int WindowScale::length(int designLength) const {
    return scalesLengths ? design::ScaleDesignLength(designLength, textHeight) : designLength;
}

QString WindowFontFamily() {
    const QString wanted = ToQString(design::MainWindow().fontFamily);
    return QFontDatabase::hasFamily(wanted) ? wanted : QStringLiteral("DejaVu Sans");
}

namespace {

// value * numerator / denominator rounded half away from zero, as the
// design's integer scaling rounds.
int MulDiv(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>((product >= 0 ? product + half : product - half) / denominator);
}

}  // namespace

WindowScale ComputeWindowScale(int pixelsPerInch) {
    const design::WindowDesign& window = design::MainWindow();
    WindowScale scale;
    scale.font = QFont(WindowFontFamily());
    scale.font.setStyleHint(QFont::SansSerif);
    scale.font.setPixelSize(window.fontPixelHeight);
    scale.textHeight = QFontMetrics(scale.font).height();
    if (pixelsPerInch <= 0 || pixelsPerInch == window.designPixelsPerInch) return scale;

    scale.font.setPixelSize(MulDiv(window.fontPixelHeight, pixelsPerInch, window.designPixelsPerInch));
    scale.textHeight = QFontMetrics(scale.font).height();
    scale.scalesLengths = scale.textHeight != window.designTextHeight;
    return scale;
}

}  // namespace tavlora::qt
