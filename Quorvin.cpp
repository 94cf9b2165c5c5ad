#include <cstdlib>

#include "components/application.h"
#include "components/micrfont.h"
#include "register/u_main.h"
#include "store/u_dm.h"

int main(int argc, char *argv[])
{
    // Dates and times use the program's fixed formats (components/formats.h) everywhere, so the
    // system's regional settings cannot change them while the program runs.
    QuorvinApplication app(argc, argv);
    registerMicrFont();

    DataModule1 = new TDataModule1(&app);
    if (!guarded([] { DataModule1->DataModuleCreate(); }))
        return EXIT_FAILURE;

    if (!guarded([] { mainFrm = new TmainFrm; }))
        return EXIT_FAILURE;
    mainFrm->show();
    const int result = app.exec();
    delete mainFrm;
    return result;
}
