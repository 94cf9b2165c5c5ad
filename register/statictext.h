#pragma once

#include <QString>
#include <QWidget>

// A one-line static text that keeps its whole text but only lays out what can be seen, so that
// a selection of many thousand check numbers shows at once.
class TStaticText : public QWidget
{
    Q_OBJECT

public:
    explicit TStaticText(QWidget *parent = nullptr);

    const QString &text() const { return m_text; }
    void setText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};
