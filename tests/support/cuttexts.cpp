/*
 * Finds texts that a window cuts off. cutTexts walks every widget of the window that is visible to
 * it and hands each label, button, group box or header to its own check. Each check works out the
 * size the text needs from font metrics or the style and compares it with the room the widget or
 * style gives. sticksOut adds whether that text rectangle leaves the parent. A fault becomes one
 * line appended to the shared list, naming the widget path, the text and both sizes.
 */
#include "support/cuttexts.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>

namespace {

QString widgetPath(const QWidget *w, const QWidget *window)
{
    QStringList names;
    // The walk stops before the window, so the window's own name is never used. Empty names and
    // Qt's internal "qt_" names are skipped.
    for (const QWidget *p = w; p && p != window; p = p->parentWidget()) {
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
            names.prepend(p->objectName());
    }
    if (names.isEmpty())
        names << QString::fromLatin1(w->metaObject()->className());
    // For example, a label "memo" in a group box "options" of a window of class SetupForm gives
    // "SetupForm/options/memo".
    names.prepend(QString::fromLatin1(window->metaObject()->className()));
    return names.join(QLatin1Char('/'));
}

QString sizeText(const QSize &s)
{
    return QStringLiteral("%1 x %2").arg(s.width()).arg(s.height());
}

QString line(const QString &who, const QString &text, const QSize &needs, const QSize &has)
{
    QString shown = text;
    // "\r\n" is replaced first, so it becomes one \n rather than two.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\\n")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QStringLiteral("%1 \"%2\": needs %3, has %4").arg(who, shown, sizeText(needs), sizeText(has));
}

// The part of a widget where its text is drawn must lie inside the widget it sits in.
bool sticksOut(const QWidget *w, const QRect &textRect)
{
    const QWidget *parent = w->parentWidget();
    // A window or a parentless widget has nothing to stick out of.
    if (!parent || w->isWindow())
        return false;
    // textRect is in the widget's own coordinates, so it is moved by the widget's position into
    // the parent's.
    return !parent->rect().contains(textRect.translated(w->pos()));
}

void checkLabel(const QLabel *label, const QWidget *window, QStringList &found)
{
    // Labels without text, or showing a pixmap, are not checked.
    if (label->text().isEmpty() || !label->pixmap().isNull())
        return;
    const QSize has = label->size();
    // A wrapped label keeps its width and needs the height its text takes at that width; other
    // labels need their size hint.
    const QSize needs = label->wordWrap() ? QSize(has.width(), label->heightForWidth(has.width()))
                                          : label->sizeHint();
    const QRect textRect = QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                               needs.boundedTo(has), label->rect());
    if (needs.width() > has.width() || needs.height() > has.height() || sticksOut(label, textRect))
        found << line(widgetPath(label, window), label->text(), needs, has);
}

void checkToolButton(const QAbstractButton *button, const QWidget *window, QStringList &found)
{
    const auto *tool = qobject_cast<const QToolButton *>(button);
    // Buttons that are not tool buttons, and tool buttons that show only an icon they have, are
    // not checked.
    if (!tool || (tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull()))
        return;
    const QSize needs = tool->sizeHint();
    if (needs.width() > tool->width() || needs.height() > tool->height())
        found << line(widgetPath(tool, window), tool->text(), needs, tool->size());
}

void checkButton(const QAbstractButton *button, const QWidget *window, QStringList &found)
{
    if (button->text().isEmpty())
        return;
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    opt.icon = button->icon();
    opt.iconSize = button->iconSize();
    QStyle::SubElement contents;
    if (qobject_cast<const QCheckBox *>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton *>(button))
        contents = QStyle::SE_RadioButtonContents;
    else if (qobject_cast<const QPushButton *>(button))
        contents = QStyle::SE_PushButtonContents;
    else
        return checkToolButton(button, window, found);
    const QRect room = button->style()->subElementRect(contents, &opt, button);
    // TextShowMnemonic measures the text as drawn, without the & that marks a shortcut.
    QSize needs = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    if (!button->icon().isNull())
        needs.rwidth() += button->iconSize().width() + 4;
    if (contents != QStyle::SE_PushButtonContents) {
        // Check box and radio button texts are drawn from the left of their room, with a
        // focus frame around them.
        const int frame = button->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &opt, button);
        needs.rwidth() += 2 * frame;
    }
    // Push-button text is centred in its room; check box and radio text starts at the left.
    const QRect textRect = QStyle::alignedRect(button->layoutDirection(),
                                               contents == QStyle::SE_PushButtonContents
                                                   ? Qt::AlignCenter
                                                   : Qt::AlignLeft | Qt::AlignVCenter,
                                               needs.boundedTo(room.size()), room);
    if (needs.width() > room.width() || needs.height() > room.height() || sticksOut(button, textRect))
        found << line(widgetPath(button, window), button->text(), needs, room.size());
}

void checkGroupBox(const QGroupBox *box, const QWidget *window, QStringList &found)
{
    if (box->title().isEmpty())
        return;
    QStyleOptionGroupBox opt;
    opt.initFrom(box);
    opt.text = box->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = box->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    // A checkable box's label is placed after its check box, so the style must know of the check
    // box to place the label.
    if (box->isCheckable())
        opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
    const QSize needs = box->fontMetrics().size(Qt::TextShowMnemonic, box->title());
    // The title also fails when its label rectangle leaves the box itself or the box's parent.
    if (needs.width() > label.width() || !box->rect().contains(label) || sticksOut(box, label))
        found << line(widgetPath(box, window), box->title(), needs, label.size());
}

void checkHeader(const QHeaderView *header, const QWidget *window, QStringList &found)
{
    const QAbstractItemModel *model = header->model();
    if (!model)
        return;
    const Qt::Orientation orientation = header->orientation();
    for (int section = 0; section < header->count(); ++section) {
        // The loop index serves as the logical section. Hidden sections and sections with no
        // display text are skipped.
        if (header->isSectionHidden(section))
            continue;
        QStyleOptionHeader opt;
        opt.initFrom(header);
        opt.section = section;
        opt.orientation = orientation;
        opt.text = model->headerData(section, orientation, Qt::DisplayRole).toString();
        if (opt.text.isEmpty())
            continue;
        const QVariant decoration = model->headerData(section, orientation, Qt::DecorationRole);
        opt.icon = qvariant_cast<QIcon>(decoration);
        // The decoration may be an icon or a pixmap, so both are tried.
        if (opt.icon.isNull())
            opt.icon = QIcon(qvariant_cast<QPixmap>(decoration));
        const QVariant font = model->headerData(section, orientation, Qt::FontRole);
        // A font from the model's FontRole replaces the header's own font for this section.
        const QFont f = font.isValid() ? qvariant_cast<QFont>(font) : header->font();
        opt.fontMetrics = QFontMetrics(f);
        QSize needs = header->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), header);
        if (header->isSortIndicatorShown() && header->sortIndicatorSection() == section) {
            const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, &opt, header);
            if (orientation == Qt::Horizontal)
                needs.rwidth() += needs.height() + margin;
            else
                needs.rheight() += needs.width() + margin;
        }
        const int has = header->sectionSize(section);
        const int wanted = orientation == Qt::Horizontal ? needs.width() : needs.height();
        // Only the size along the orientation is compared. For example, a horizontal section 70
        // wide whose text needs 80 is reported with a room of 70 by the header's height.
        if (wanted > has) {
            const QSize room = orientation == Qt::Horizontal ? QSize(has, header->height())
                                                             : QSize(header->width(), has);
            found << line(widgetPath(header, window) + QStringLiteral(" column %1").arg(section), opt.text,
                          needs, room);
        }
    }
}

} // namespace

QStringList cutTexts(const QWidget *window)
{
    QStringList found;
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (const QWidget *w : widgets) {
        // Other windows (pop-ups, menus) are checked on their own.
        if (w->window() != window || !w->isVisibleTo(window))
            continue;
        // QLabel is tried first, then buttons, group boxes and headers; widgets of any other type
        // are not checked.
        if (const auto *label = qobject_cast<const QLabel *>(w))
            checkLabel(label, window, found);
        else if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            checkButton(button, window, found);
        else if (const auto *box = qobject_cast<const QGroupBox *>(w))
            checkGroupBox(box, window, found);
        else if (const auto *header = qobject_cast<const QHeaderView *>(w))
            checkHeader(header, window, found);
    }
    return found;
}
