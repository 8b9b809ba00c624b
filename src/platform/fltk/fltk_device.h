// The desktop backend: the program on an X11 desktop, drawn with FLTK 1.3.
//
// Implemented:
//   - the icon: an undecorated 36 x 36 window showing the window's
//     framebuffer pixel for pixel, or at scale 2 to 4 each pixel as a
//     block of 2 x 2 to 4 x 4 (the scale the settings ask for, else one step
//     per 96 dpi of the X resource Xft.dpi), shaped by its alpha (X Shape
//     extension) so that see-through pixels show the desktop, with an
//     invisible catcher beneath it so that the whole square takes clicks;
//     its title, in a font as many times larger, in a second small window
//     beneath it that moves with it and takes clicks too; both on every
//     workspace (sticky), shown without taking the focus, kept whole on a
//     monitor (a saved place off every monitor is shown on the nearest
//     one); topmost through the window manager's _NET_WM_STATE_ABOVE;
//     dragged with the mouse (WM_MOVE) within the monitor that holds the
//     pointer; a click opens the system menu, a double-click restores;
//   - the restored (and maximised) window: a normal window of the restored
//     size (times the icon's scale; opened whole on its monitor) showing
//     the framebuffer; the window manager's minimise and close
//     become the system commands Minimize and Close; focus changes of the
//     program's windows become WM_ACTIVATE; an exposed window is painted
//     again (WM_PAINT); a new picture sends the X server only its changed part;
//   - the system menu from the window's own menu model, with its separators
//     and "&" mnemonics, the entries that cannot apply greyed, converted each
//     time it opens; Move by the arrow keys and the pointer (Enter or a click
//     ends it, Escape puts the window back); Switch To as a task list of the
//     window manager's other clients (greyed when it keeps no client list);
//   - modal dialogs realised from their templates (2 pixels per dialog unit):
//     edits, drop-down lists, check boxes, radio groups, push buttons, fixed
//     texts, icons, group frames and bands; disabled controls greyed; the
//     keyboard by the shared dialog rules (Tab, radio groups, Space, Enter,
//     Escape); the window manager's close ignored; dialog windows with a
//     name, beside the owner's icon;
//   - message boxes (caption, text, information, warning or no sign, OK or
//     OK/Cancel) beside the owner's icon, beeps, the help document in a
//     help viewer; reminders as notifications of the session's
//     notification service (libnotify), when one answers;
//   - texts converted between Windows-1252 and UTF-8 at every widget;
//   - a change of the system clock -> WM_TIMECHANGE, SIGTERM/SIGHUP ->
//     WM_ENDSESSION, waiting in Fl::wait with a time-out; the program's own
//     title changes do not wake it.
// Left out: the virtual clock (the desktop runs on the real one), the end of
//   the X connection (Xlib ends the program at once), keeping the icon title
//   above other windows when they are raised over it, monitors added or
//   removed while a window is being dragged.
//
// Set QUORVALE_FLTK_LOG to a file name to have the backend write one line
// for every system menu, dialog, focused dialog control, message box, Move,
// task list and help document it shows (for the desktop tests).
#pragma once

class Device;

// A new desktop device on the X display of $DISPLAY, owned by the caller;
// nullptr when no display can be opened or a desktop device exists already.
Device* CreateFltkDevice();
