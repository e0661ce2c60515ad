#pragma once

#include "InkOnGround.h"

#include <QAbstractButton>
#include <QImage>
#include <QPixmap>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>

// How far what is drawn in a picture stands apart from its ground: the
// contrast between the picture's commonest colour (the ground) and the colour
// farthest from it (the text's). 1 when nothing is drawn, or drawn in the
// ground's colour.
inline double drawnContrast(const QImage &picture)
{
    return inkContrastIn(picture, picture.rect());
}

// The same for an area of a widget (the whole widget when none is given), as
// its window draws it there: the grounds of the widgets behind it count.
inline double drawnContrast(QWidget *widget, QRect area = QRect())
{
    if (area.isNull())
        area = widget->rect();
    QWidget *window = widget->window();
    const QPixmap shot = window->grab(QRect(widget->mapTo(window, area.topLeft()), area.size()));
    return drawnContrast(shot.toImage());
}

// The same for the caption of an option or a check box, without its box.
inline double captionContrast(QAbstractButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QStyle::SubElement caption =
        qobject_cast<QRadioButton *>(button) ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents;
    return drawnContrast(button, button->style()->subElementRect(caption, &option, button));
}

// The area of a browser's viewport that the first occurrence of a text takes;
// empty when the page does not hold it.
inline QRect textArea(QTextBrowser *browser, const QString &text)
{
    const QTextCursor found = browser->document()->find(text);
    if (found.isNull())
        return QRect();
    QTextCursor start(found);
    start.setPosition(found.selectionStart());
    QTextCursor end(found);
    end.setPosition(found.selectionEnd());
    return browser->cursorRect(start).united(browser->cursorRect(end));
}
