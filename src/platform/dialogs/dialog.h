// Modal dialogs built from templates, and the functions that read and set
// their controls.
//
// A template is data: the dialog's place and size in dialog units, and its
// controls in tab order. The layer holds every control's state (texts, check
// marks, list entries and selection); the device shows the dialog and reports
// what the user does, which the layer applies with the controls' own
// behaviour before the dialog procedure hears of it:
//   - a click on an automatic check box toggles it; on an automatic radio
//     button marks it and clears the other radio buttons of its group (a group
//     runs from a control with kGroupStart to the next control with it);
//     every click then sends WM_COMMAND (wParam = the control id, lParam
//     BN_CLICKED);
//   - typing replaces an edit's text and sends WM_COMMAND with EN_CHANGE;
//   - choosing a list entry selects it and sends WM_COMMAND with CBN_SELCHANGE;
//   - Enter sends WM_COMMAND with the id of the default push button (IDOK when
//     there is none), Escape WM_COMMAND with IDCANCEL.
// Changes the program makes itself (SetDlgItemText, CheckDlgButton, ...) send
// no command. Whoever makes a change, the device hears of every control whose
// state it changed (Device::DialogControlChanged), and of the control a
// user's action was aimed at even when the action changed nothing there: what
// the device shows is always the layer's state, whatever it showed on its own.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/windows/messages.h"
#include "platform/types.h"

// A dialog procedure: true when it handled the message. For WM_INITDIALOG,
// true leaves the focus to the layer (the first tab stop).
using DialogProcedure = bool (*)(WindowHandle dialog, std::uint32_t message, MessageParam wParam,
                                 MessageLong lParam);

enum class ControlKind {
  kEdit,
  kComboDropDownList,  // a drop-down list the user can only choose from
  kCheckBox,
  kRadioButton,
  kPushButton,
  kDefaultPushButton,
  kStaticText,         // alignment by kAlignCentre / kAlignRight, else left
  kIcon,               // `text` is the icon's resource name
  kGroupFrame,         // a frame around controls; `text` is its caption or empty
  kShadeBand,          // a raised band behind other items
};

// Control style flags.
constexpr std::uint32_t kGroupStart = 0x0001;   // starts a group (radio groups, tab groups)
constexpr std::uint32_t kTabStop = 0x0002;
constexpr std::uint32_t kAutomatic = 0x0004;    // check box / radio button keeps its own state
constexpr std::uint32_t kBorder = 0x0008;
constexpr std::uint32_t kAlignRight = 0x0010;   // text (static or edit) aligned right
constexpr std::uint32_t kAlignCentre = 0x0020;
constexpr std::uint32_t kVerticalScroll = 0x0040;  // a list's scroll bar, always shown
constexpr std::uint32_t kAutoHorizontalScroll = 0x0080;  // an edit scrolls sideways as text is typed
constexpr std::uint32_t kSorted = 0x0100;       // a list keeps its entries sorted

// Dialog style flags.
constexpr std::uint32_t kDialogPopup = 0x0001;
constexpr std::uint32_t kDialogFrame = 0x0002;
constexpr std::uint32_t kDialogCaption = 0x0004;
constexpr std::uint32_t kDialogSystemMenu = 0x0008;

constexpr int kFixedItem = -1;  // the id of items the program never addresses

// Notification codes carried in lParam of WM_COMMAND from a control.
constexpr MessageLong BN_CLICKED = 0;
constexpr MessageLong EN_CHANGE = 1;
constexpr MessageLong CBN_SELCHANGE = 2;

struct DialogControl {
  int id = kFixedItem;
  ControlKind kind = ControlKind::kStaticText;
  std::string_view text;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units; a list's cy includes its dropped-down part
  std::uint32_t style = 0;
  std::string_view className;        // the control class of the original look ("BorRadio", ...), may be empty
};

struct DialogTemplate {
  std::string_view name;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units, relative to the owner's top-left
  std::string_view className;        // "bordlg", may be empty
  std::uint32_t style = kDialogPopup | kDialogFrame;
  std::string_view caption;
  std::span<const DialogControl> controls;  // in tab order
};

// Templates by name (compared exactly). The template and the data it points
// to must outlive the registry's use of it (static data). A second template
// of the same name replaces the first.
void AddDialogTemplate(const DialogTemplate* dialogTemplate);
const DialogTemplate* FindDialogTemplate(std::string_view name);

// Dialog units to pixels: the system font's base units are 8 x 16, so one
// horizontal unit (a quarter of 8) and one vertical unit (an eighth of 16)
// are both 2 pixels.
constexpr int kPixelsPerDialogUnitX = 2;
constexpr int kPixelsPerDialogUnitY = 2;
Rect DialogUnitsToPixels(int x, int y, int cx, int cy);

// A callable instance of a dialog procedure for an instance, and its release.
// Our procedures need no instance thunk: the procedure itself is returned.
DialogProcedure MakeProcInstance(DialogProcedure procedure, InstanceHandle instance);
void FreeProcInstance(DialogProcedure procedure);

// Runs the dialog modally: realises it, sends WM_INITDIALOG, then delivers
// the user's actions until EndDialog was called and the procedure returned.
// Meanwhile the messages of other windows (the owner's timers among them) are
// dispatched as usual; the owner takes no user actions. Returns EndDialog's
// result, or -1 when the template is unknown, the owner does not exist, or the
// program quits while the dialog is open (the quit then reaches the outer loop).
int DialogBox(InstanceHandle instance, std::string_view templateName, WindowHandle owner,
              DialogProcedure procedure);
// Marks the dialog ended with `result`; the dialog closes once the procedure
// has returned. False for a window that is no open dialog.
bool EndDialog(WindowHandle dialog, int result);
// Whether the window is a dialog still open (and not yet ended).
bool IsDialogOpen(WindowHandle dialog);
const DialogTemplate* DialogTemplateOf(WindowHandle dialog);

// Texts (Windows-1252) of edits, static texts, buttons.
bool SetDlgItemText(WindowHandle dialog, int id, std::string_view text);
// Copies at most maxCount - 1 bytes of the text and a terminating 0 into
// `buffer`; returns the number of bytes copied (0 for an unknown control).
int GetDlgItemText(WindowHandle dialog, int id, char* buffer, int maxCount);
// The whole text (for the device and tests); empty for an unknown control.
std::string_view DlgItemText(WindowHandle dialog, int id);
// The decimal text of a number, signed or not.
bool SetDlgItemInt(WindowHandle dialog, int id, std::int32_t value, bool isSigned);

// Enables or disables (greys) a control; a disabled control keeps its state
// and takes no user action (clicks, typing and choosing are ignored, and the
// keyboard passes it by). Returns whether it was enabled before (false for an
// unknown control).
bool EnableDlgItem(WindowHandle dialog, int id, bool enable);
bool IsDlgItemEnabled(WindowHandle dialog, int id);

// Check boxes and radio buttons: 1 marked, 0 clear.
constexpr unsigned BST_UNCHECKED = 0;
constexpr unsigned BST_CHECKED = 1;
bool CheckDlgButton(WindowHandle dialog, int id, unsigned check);
unsigned IsDlgButtonChecked(WindowHandle dialog, int id);
// Marks `check` and clears every other radio button whose id lies in first..last.
bool CheckRadioButton(WindowHandle dialog, int first, int last, int check);

// Drop-down lists. Indices count from 0; -1 means no entry.
constexpr int CB_ERR = -1;
// Appends an entry (a sorted list inserts it in order); returns its index.
int ComboAddString(WindowHandle dialog, int id, std::string_view text);
bool ComboResetContent(WindowHandle dialog, int id);
int ComboGetCount(WindowHandle dialog, int id);
int ComboGetCurSel(WindowHandle dialog, int id);
// Copies the entry's text like GetDlgItemText; returns its length, CB_ERR
// when there is no such entry.
int ComboGetItemText(WindowHandle dialog, int id, int index, char* buffer, int maxCount);
std::string_view ComboItemText(WindowHandle dialog, int id, int index);
// Selects the first entry, from the top, that begins with `prefix` (letters
// compared without regard to case) and returns its index. When none does,
// the list is left without a selection and CB_ERR is returned.
int ComboSelectString(WindowHandle dialog, int id, std::string_view prefix);
// Selects an entry (-1 clears the selection); returns the index, CB_ERR (and
// no selection) for an index outside the list.
int ComboSetCurSel(WindowHandle dialog, int id, int index);
// Finds, without selecting it, the first entry after entry `after` that
// begins with `prefix` (letters compared without regard to case), going on
// from the top back to `after` itself; -1 for `after` looks from the top.
// Returns its index, CB_ERR when none begins so.
int ComboFindString(WindowHandle dialog, int id, int after, std::string_view prefix);
