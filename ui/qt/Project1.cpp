// The program's entry: reads the decimal mark, creates the application object
// and the main window, and runs the event loop until the program ends. The
// program takes no command line: Qt is given the program's name alone.
#include <QtGlobal>

#include <memory>

#include "Unit1.h"
#include "application.h"
#include "regional_decimal_mark.h"

int main(int argc, char** argv) {
    tavlora::LoadDecimalMark();
    // The window scales itself from its design by the screen's resolution;
    // Qt's own device-pixel scaling would scale it a second time.
    if (!qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING")) {
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    }
    // Qt keeps references to these for the application's lifetime.
    static char fallbackName[] = "tavlora";
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName, nullptr};
    tavlora::qt::TApplication application(qtArgc, qtArgv);
    return application.Run([] { return std::make_unique<tavlora::qt::TForm1>(); });
}
