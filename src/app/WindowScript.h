#pragma once
// The windows' texts in the display script. Texts made after a change come through Ui(); the
// texts already on screen are put into the new script by RelabelInScript, which every window
// gets when it is shown (ScriptedWindows) and all windows get when the user switches 界面文字.
// Each text it changes remembers its simplified form, so switching back restores the original.
// Line edits, editable lists and item views hold the user's words and are left alone.
#include "script/DisplayScript.h"

#include <QObject>

class QWidget;

// A widget or action whose texts are words the code looks up or the user's own (skin names, the
// entries of the place editor, a category list): the relabelling leaves it and its items alone.
void KeepTextAsIs(QObject& object);

// The texts of `window` and everything in it in the display script. `wasIn` is the script the
// texts put there since the last relabelling are in (Ui() made them in the script of the time).
void RelabelInScript(QWidget& window, Script wasIn);

// Relabels each window as it is shown: dialogs and message boxes made by the code or by Qt.
class ScriptedWindows final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
