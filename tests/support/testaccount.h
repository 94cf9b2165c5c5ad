#pragma once

#include <QString>
#include <QVariantList>

#include "support/scripteddialogs.h"
#include "support/testenv.h"

// The open account "Test" of a temporary program folder, with the default rows, the data module
// started and scripted dialogs: the setting of the account dialogs' tests.
struct TestAccount
{
    TestProgramDir dir;
    ScriptedDialogs dialogs;
    QString path;

    TestAccount();

    void exec(const QString &sql, const QVariantList &params = {}) const;
};
