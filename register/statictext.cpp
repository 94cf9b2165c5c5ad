#include "register/statictext.h"

#include <QPainter>

TStaticText::TStaticText(QWidget *parent)
    : QWidget(parent)
{
}

void TStaticText::setText(const QString &text)
{
    m_text = text;
    update();
}

void TStaticText::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(backgroundRole()));
    p.setPen(palette().color(foregroundRole()));
    // The text is a caption and check numbers, none of whose characters is narrower than a
    // pixel, so this prefix always fills the width.
    const QString visible = m_text.left(width() + 1);
    p.drawText(rect().adjusted(2, 1, -2, -1), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, visible);
}
