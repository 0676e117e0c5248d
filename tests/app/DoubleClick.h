#pragma once
// A double click as the platform delivers it (press, release, double click, release), sent
// straight to the widget: QTest's own double click does not reach item views offscreen.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

inline void DoubleClick(QWidget& widget, QPoint at)
{
    const QPointF local(at), global(widget.mapToGlobal(at));
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, local, global, Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }
}
