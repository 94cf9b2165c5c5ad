#include "layout/checksetup.h"

#include "components/apperror.h"
#include "components/dataset/sqlite.h"
#include "store/u_dm.h"

namespace {

QString twoDecimals(double value)
{
    return QString::asprintf("%.2f", value);
}

// Columns and values shared by the insert and the update, in statement order.
QVariantList bankTexts(const TchkSetupData &d)
{
    return {d.BankName,    d.BankInfo1,     d.BankInfo2,      d.BankInfo3, d.TransitCode,
            d.BankRouteNo, d.BankAccountNo, d.CurrentCheckNo, d.Signature, d.Logo,
            d.Company1,    d.Company2,      d.Company3,       d.Company4};
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

bool isCheckNumber(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    // Digits alone are never negative; toInt refuses a number above 2147483647, however many
    // leading zeros it has.
    bool ok = false;
    text.toInt(&ok);
    return ok;
}

QString micrRefusal(const QString &field, const QString &text, int *place)
{
    if (place)
        *place = -1;
    int character = 1;
    for (qsizetype i = 0; i < text.size(); ++character) {
        char32_t c = text.at(i).unicode();
        qsizetype units = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            units = 2;
        }
        if (!TDataModule1::IsMicrCharacter(c)) {
            if (place)
                *place = int(i);
            // A character that shows nothing is named by its code.
            const QString named = QChar::isPrint(c) && !QChar::isSpace(c)
                ? QLatin1Char('"') + text.mid(i, units) + QLatin1Char('"')
                : QString::asprintf("U+%04X", uint(c));
            return QStringLiteral("The %1 holds %2 at character %3, which the MICR line cannot print. It takes "
                                  "only digits, blanks, A, B, C, D and \"-\".")
                .arg(field, named, QString::number(character));
        }
        i += units;
    }
    return QString();
}

bool loadCheckSetup(const QString &accountFile, TchkSetupData &data)
{
    SqliteConnection db(accountFile);
    SqliteQuery q = db.query(QStringLiteral("select * from T100"));
    if (!q.next())
        return false;
    TchkSetupData d;
    d.BankName = q.text(QStringLiteral("BankName"));
    d.BankInfo1 = q.text(QStringLiteral("BankInfo1"));
    d.BankInfo2 = q.text(QStringLiteral("BankInfo2"));
    d.BankInfo3 = q.text(QStringLiteral("BankInfo3"));
    d.TransitCode = q.text(QStringLiteral("TransitCode"));
    d.BankRouteNo = q.text(QStringLiteral("BankRouteNo"));
    d.BankAccountNo = q.text(QStringLiteral("BankAccountNo"));
    d.CurrentCheckNo = q.text(QStringLiteral("CurrentCheckNo"));
    d.Signature = q.text(QStringLiteral("Signature"));
    d.Logo = q.text(QStringLiteral("Logo"));
    d.Company1 = q.text(QStringLiteral("Company1"));
    d.Company2 = q.text(QStringLiteral("Company2"));
    d.Company3 = q.text(QStringLiteral("Company3"));
    d.Company4 = q.text(QStringLiteral("Company4"));
    d.OffsetLeft = q.real(QStringLiteral("OffsetLeft"));
    d.OffsetRight = q.real(QStringLiteral("OffsetRight"));
    d.OffsetUp = q.real(QStringLiteral("OffsetUp"));
    d.OffsetDown = q.real(QStringLiteral("OffsetDown"));
    d.ExField1 = q.text(QStringLiteral("ExField1"));
    d.BlankBankStock = q.text(QStringLiteral("BlankBankStock")) == QLatin1String("1");
    data = d;
    return true;
}

void saveCheckSetup(const QString &accountFile, const TchkSetupData &data)
{
    SqliteConnection db(accountFile);
    // The row read and the row written are the same, whatever another copy of the program does.
    SqliteTransaction tx(db, SqliteTransaction::Mode::Immediate);
    QVariant id;
    bool hasRow = false;
    {
        SqliteQuery q = db.query(QStringLiteral("select * from T100"));
        hasRow = q.next();
        if (hasRow)
            id = q.value(QStringLiteral("ID"));
    }

    // Every value is text, as between quotes in a statement: the column's affinity stores a
    // number typed into a numeric column as a number and keeps every other text as typed.
    QVariantList values = bankTexts(data);
    if (!hasRow) {
        values.prepend(qint64(1));
        values << QStringLiteral("8.5") << QStringLiteral("3.5") << QStringLiteral("Top") << flag(data.BlankBankStock);
        db.exec(QStringLiteral("insert into T100 (ID,BankName,BankInfo1,BankInfo2,BankInfo3,TransitCode,"
                               "BankRouteNo,BankAccountNo,CurrentCheckNo,Signature,Logo,Company1,Company2,"
                               "Company3,Company4,CheckWidth,CheckHeight,ExField1,BlankBankStock) values(?1,?2,"
                               "?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,?19)"),
                values);
    } else {
        values << twoDecimals(data.OffsetLeft) << twoDecimals(data.OffsetRight) << twoDecimals(data.OffsetUp)
               << twoDecimals(data.OffsetDown) << flag(data.BlankBankStock) << data.ExField1 << id;
        db.exec(QStringLiteral("update T100 set BankName=?1,BankInfo1=?2,BankInfo2=?3,BankInfo3=?4,"
                               "TransitCode=?5,BankRouteNo=?6,BankAccountNo=?7,CurrentCheckNo=?8,Signature=?9,"
                               "Logo=?10,Company1=?11,Company2=?12,Company3=?13,Company4=?14,OffsetLeft=?15,"
                               "OffsetRight=?16,OffsetUp=?17,OffsetDown=?18,BlankBankStock=?19,ExField1=?20 "
                               "where id=?21"),
                values);
        // A row without an ID cannot be named in the statement; saying it was updated would be
        // untrue.
        if (db.changes() == 0)
            throw AppError(QStringLiteral("The bank row has no ID and could not be updated."));
    }
    tx.commit();
}
