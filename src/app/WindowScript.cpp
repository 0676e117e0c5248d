#include "app/WindowScript.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QWidget>

#include <functional>

namespace {

constexpr const char* kKeepAsIs = "qiravelKeepText";

// One text of an object: how to read and write it, and the name it is remembered under.
struct TextSlot {
    QObject& owner;
    QString name;
    std::function<QString()> read;
    std::function<void(const QString&)> write;
};

class Relabeller {
public:
    explicit Relabeller(Script wasIn) : wasIn_(wasIn), to_(DisplayScript()) {}

    void Widget(QWidget& widget)
    {
        if (widget.property(kKeepAsIs).toBool()) return;
        Slot({widget, "windowTitle", [&] { return widget.windowTitle(); }, [&](const QString& t) { widget.setWindowTitle(t); }});
        Slot({widget, "toolTip", [&] { return widget.toolTip(); }, [&](const QString& t) { widget.setToolTip(t); }});
        if (auto* label = qobject_cast<QLabel*>(&widget))
            Slot({widget, "text", [label] { return label->text(); }, [label](const QString& t) { label->setText(t); }});
        if (auto* button = qobject_cast<QAbstractButton*>(&widget))
            Slot({widget, "text", [button] { return button->text(); }, [button](const QString& t) { button->setText(t); }});
        if (auto* box = qobject_cast<QGroupBox*>(&widget))
            Slot({widget, "title", [box] { return box->title(); }, [box](const QString& t) { box->setTitle(t); }});
        if (auto* edit = qobject_cast<QLineEdit*>(&widget))
            Slot({widget, "placeholder", [edit] { return edit->placeholderText(); },
                  [edit](const QString& t) { edit->setPlaceholderText(t); }});
        if (auto* tabs = qobject_cast<QTabBar*>(&widget))
            for (int i = 0; i < tabs->count(); ++i)
                Slot({widget, QStringLiteral("tab%1").arg(i), [tabs, i] { return tabs->tabText(i); },
                      [tabs, i](const QString& t) { tabs->setTabText(i, t); }});
        if (auto* list = qobject_cast<QComboBox*>(&widget); list && !list->isEditable())
            for (int i = 0; i < list->count(); ++i)
                Slot({widget, QStringLiteral("item%1").arg(i), [list, i] { return list->itemText(i); },
                      [list, i](const QString& t) { list->setItemText(i, t); }});
        for (QAction* action : widget.actions()) Action(*action);
    }

private:
    void Action(QAction& action)
    {
        if (action.property(kKeepAsIs).toBool()) return;
        Slot({action, "text", [&] { return action.text(); }, [&](const QString& t) { action.setText(t); }});
        Slot({action, "toolTip", [&] { return action.toolTip(); }, [&](const QString& t) { action.setToolTip(t); }});
        if (QMenu* menu = action.menu()) Slot({*menu, "title", [menu] { return menu->title(); },
                                               [menu](const QString& t) { menu->setTitle(t); }});
    }

    // The slot's simplified form is what the last relabelling remembered, unless the code has
    // put another text there since; that one is in the script `wasIn`.
    void Slot(const TextSlot& slot)
    {
        const QString current = slot.read();
        if (current.isEmpty()) return;
        const QByteArray sourceKey = "qiravelSource." + slot.name.toUtf8();
        const QByteArray shownKey = "qiravelShown." + slot.name.toUtf8();
        QString source;
        if (slot.owner.property(shownKey.constData()).toString() == current)
            source = slot.owner.property(sourceKey.constData()).toString();
        else
            source = wasIn_ == Script::Traditional ? QString::fromStdString(FoldToSimplified(current.toStdString())) : current;
        const QString shown =
            to_ == Script::Traditional ? QString::fromStdString(ToTraditional(source.toStdString())) : source;
        slot.owner.setProperty(sourceKey.constData(), source);
        slot.owner.setProperty(shownKey.constData(), shown);
        if (shown != current) slot.write(shown);
    }

    Script wasIn_;
    Script to_;
};

}  // namespace

void KeepTextAsIs(QObject& object) { object.setProperty(kKeepAsIs, true); }

void RelabelInScript(QWidget& window, Script wasIn)
{
    if (wasIn == Script::Simplified && DisplayScript() == Script::Simplified && !window.property("qiravelRelabelled").toBool())
        return;  // never converted: nothing to do
    window.setProperty("qiravelRelabelled", true);
    Relabeller relabel(wasIn);
    relabel.Widget(window);
    for (QWidget* child : window.findChildren<QWidget*>()) relabel.Widget(*child);
}

bool ScriptedWindows::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow()) RelabelInScript(*widget, DisplayScript());
    }
    return QObject::eventFilter(watched, event);
}
