// The desktop backend: the program on an X11 desktop, drawn with FLTK 1.3.
//
// Implemented:
//   - the icon: an undecorated 36 x 36 window showing the window's
//     framebuffer pixel for pixel, shaped by its alpha (X Shape extension) so
//     that see-through pixels show the desktop; its title in a second small
//     window beneath it that moves with it; shown without taking the focus;
//     topmost through the window manager's _NET_WM_STATE_ABOVE; dragged with
//     the mouse (WM_MOVE); a click opens the system menu, a double-click
//     restores;
//   - the restored (and maximised) window: a normal window of the restored
//     size showing the framebuffer; the window manager's minimise and close
//     become the system commands Minimize and Close; focus changes of the
//     program's windows become WM_ACTIVATE; an exposed window is painted
//     again (WM_PAINT);
//   - the system menu from the window's own menu model, with its separators
//     and "&" mnemonics, converted each time it opens;
//   - modal dialogs realised from their templates (2 pixels per dialog unit):
//     edits, drop-down lists, check boxes, radio groups, push buttons, fixed
//     texts, icons, group frames and bands; Enter and Escape reported to the
//     dialog, the window manager's close ignored;
//   - message boxes (caption, text, information or no icon, OK or OK/Cancel),
//     beeps, the help document in a help viewer;
//   - texts converted between Windows-1252 and UTF-8 at every widget;
//   - a change of the system clock -> WM_TIMECHANGE, SIGTERM/SIGHUP ->
//     WM_ENDSESSION, waiting in Fl::wait with a time-out.
// Left out: the virtual clock (the desktop runs on the real one), the task
//   list (Switch To does nothing), the keyboard Move (the icon is moved with
//   the mouse), the end of the X connection (Xlib ends the program at once),
//   keeping the icon title above other windows when they are raised over it.
//
// Set QUORVALE_FLTK_LOG to a file name to have the backend write one line
// for every system menu, dialog, message box and help document it shows
// (for the desktop tests).
#pragma once

class Device;

// A new desktop device on the X display of $DISPLAY, owned by the caller;
// nullptr when no display can be opened or a desktop device exists already.
Device* CreateFltkDevice();
