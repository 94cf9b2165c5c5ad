#include <cstdio>

#include <QMessageBox>

#include "components/application.h"
#include "store/accountcopies.h"
#include "store/paths.h"
#include "store/u_dm.h"
#include "support/scripteddialogs.h"

// tst_copychild PROGRAM_DIR TARGET: duplicates the open account of PROGRAM_DIR onto TARGET from
// the Accounts menu, agreeing to replace an existing file. Says "copying" on its output just
// before, so that a test can stop it part-way. Exits 0 when the duplicate succeeded.
int main(int argc, char *argv[])
{
    QuorvinApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    setProgramDir(args.at(1));
    ScriptedDialogs dialogs;
    DataModule1 = new TDataModule1(&app);
    if (!guarded([] { DataModule1->DataModuleCreate(); }))
        return 1;
    dialogs.fileNames.push_back(args.at(2));
    dialogs.buttons.push_back(QMessageBox::Yes);
    std::printf("copying\n");
    std::fflush(stdout);
    QString memory;
    if (!guarded([&] { duplicateCurrentAccount(nullptr, memory); }))
        return 1;
    return dialogs.texts().contains(QStringLiteral("Duplicate success!")) ? 0 : 1;
}
