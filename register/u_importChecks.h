#pragma once

#include <QDialog>

#include "register/csvimport.h"

class QComboBox;
namespace Ui {
class TImportCheckFrm;
}

// Reads a delimited UTF-8 text file, maps its columns to check fields, tests its records and
// appends a check for every record whose amount passes.
class TImportCheckFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TImportCheckFrm(QWidget *parent = nullptr);
    ~TImportCheckFrm() override;

    void FormCreate();
    void FormClose();
    // Step 1: asks for the file, reads its lines and fills the mapping boxes.
    void Button4Click();
    // Fills the eleven mapping boxes from the fields of line 1.
    void LoadFieldInfo();
    // Step 3: the test run; step 4: the import. Errors are raised to the caller.
    void Button5Click();
    void Button6Click();

    // The mapping the boxes hold.
    ImportMapping mapping() const;

protected:
    void done(int result) override;

private:
    QList<QComboBox *> mappingBoxes() const;
    // False, after saying so, when payee or amount is not mapped.
    bool mappingChecked();
    // False, after saying so, when the delimiter text stands for no single character.
    bool delimiter(QChar *result);

    Ui::TImportCheckFrm *m_ui;
    // The lines of the opened file.
    ImportLines G_SLT;
};
