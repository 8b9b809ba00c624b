// What the window manager is told about the program's windows and asked of
// it, in the Extended Window Manager Hints (freedesktop.org EWMH 1.5): window
// types, states (above, sticky, out of task bars), the workspace, the user
// time that keeps a new window from taking the focus, the client list and
// the activation of another client.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/fltk/fltk_windows.h"

namespace {

// The serial numbers of requests whose errors are harmless.
std::vector<unsigned long> toleratedSerials;

Atom AtomNamed(const char* name) { return XInternAtom(fl_display, name, False); }

Window Root() { return RootWindow(fl_display, fl_screen); }

// The 32-bit items of a property (atoms, windows, cardinals); empty when the
// property is missing or of another type.
std::vector<unsigned long> ReadProperty(Window xid, const char* name, Atom type) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> items;
  TolerateNextRequest();  // another client's window may have gone
  if (XGetWindowProperty(fl_display, xid, AtomNamed(name), 0, 4096, False, type, &actualType, &format, &count,
                         &after, &data) == Success &&
      actualType == type && format == 32 && data != nullptr) {
    const auto* values = reinterpret_cast<const unsigned long*>(data);  // Xlib hands 32-bit items as longs
    items.assign(values, values + count);
  }
  if (data != nullptr) XFree(data);
  return items;
}

void WriteAtoms(Window xid, const char* name, const std::vector<Atom>& atoms) {
  XChangeProperty(fl_display, xid, AtomNamed(name), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
}

void WriteCardinal(Window xid, const char* name, long value) {
  XChangeProperty(fl_display, xid, AtomNamed(name), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&value), 1);
}

// The states a window of the role starts with.
std::vector<Atom> StatesOf(const Fl_Window& window, WindowRole role, bool above) {
  std::vector<Atom> states;
  if (window.modal()) states.push_back(AtomNamed("_NET_WM_STATE_MODAL"));
  if (role == WindowRole::kIcon || role == WindowRole::kTitle) states.push_back(AtomNamed("_NET_WM_STATE_STICKY"));
  if (role == WindowRole::kTitle) {
    states.push_back(AtomNamed("_NET_WM_STATE_SKIP_TASKBAR"));
    states.push_back(AtomNamed("_NET_WM_STATE_SKIP_PAGER"));
  }
  if (above) states.push_back(AtomNamed("_NET_WM_STATE_ABOVE"));
  return states;
}

const char* TypeOf(WindowRole role) {
  switch (role) {
    case WindowRole::kTitle: return "_NET_WM_WINDOW_TYPE_UTILITY";
    case WindowRole::kDialog: return "_NET_WM_WINDOW_TYPE_DIALOG";
    default: return "_NET_WM_WINDOW_TYPE_NORMAL";
  }
}

// The title never takes the keyboard focus.
void RefuseInput(Window xid) {
  if (XWMHints* hints = XGetWMHints(fl_display, xid)) {
    hints->flags |= InputHint;
    hints->input = False;
    XSetWMHints(fl_display, xid, hints);
    XFree(hints);
  }
}

void SendToRoot(Window about, const char* message, long l0, long l1, long l2) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = about;
  event.xclient.message_type = AtomNamed(message);
  event.xclient.format = 32;
  event.xclient.data.l[0] = l0;
  event.xclient.data.l[1] = l1;
  event.xclient.data.l[2] = l2;
  XSendEvent(fl_display, Root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

}  // namespace

bool WindowManagerRunning() {
  return ReadProperty(Root(), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).size() == 1;
}

void MapWindow(Fl_Window& window, WindowRole role, bool above) {
  // With the server held, the window manager sees the new window only with
  // the properties below already set.
  XGrabServer(fl_display);
  window.show();
  const Window xid = fl_xid(&window);
  WriteAtoms(xid, "_NET_WM_WINDOW_TYPE", {AtomNamed(TypeOf(role))});
  WriteAtoms(xid, "_NET_WM_STATE", StatesOf(window, role, above));
  if (role == WindowRole::kIcon || role == WindowRole::kTitle) {
    WriteCardinal(xid, "_NET_WM_DESKTOP", 0xFFFFFFFFL);  // every workspace
    WriteCardinal(xid, "_NET_WM_USER_TIME", 0);          // not focused when it appears
  }
  if (role == WindowRole::kTitle) RefuseInput(xid);
  XUngrabServer(fl_display);
  IgnorePropertyNotices(window);
  XFlush(fl_display);
}

void SetKeptAbove(Fl_Window& window, WindowRole role, bool above) {
  if (!window.shown()) return;
  const Window xid = fl_xid(&window);
  if (!WindowManagerRunning()) {
    WriteAtoms(xid, "_NET_WM_STATE", StatesOf(window, role, above));
    if (above) XRaiseWindow(fl_display, xid);
  } else {
    // _NET_WM_STATE: 1 adds, 0 removes; source 1, an application.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = xid;
    event.xclient.message_type = AtomNamed("_NET_WM_STATE");
    event.xclient.format = 32;
    event.xclient.data.l[0] = above ? 1 : 0;
    event.xclient.data.l[1] = static_cast<long>(AtomNamed("_NET_WM_STATE_ABOVE"));
    event.xclient.data.l[3] = 1;
    XSendEvent(fl_display, Root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  }
  XFlush(fl_display);
}

void FocusWithoutWindowManager(Fl_Window& window) {
  if (!window.shown() || WindowManagerRunning()) return;
  // Without a window manager the window is mapped at once, so it can take
  // the focus right away; it reverts to the pointer when the window goes.
  XSetInputFocus(fl_display, fl_xid(&window), RevertToPointerRoot, CurrentTime);
  XFlush(fl_display);
}

void IgnorePropertyNotices(Fl_Window& window) {
  if (!window.shown()) return;
  const Window xid = fl_xid(&window);
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(fl_display, xid, &attributes) == 0) return;
  XSelectInput(fl_display, xid, attributes.your_event_mask & ~PropertyChangeMask);
}

void TolerateNextRequest() {
  const unsigned long processed = LastKnownRequestProcessed(fl_display);
  std::erase_if(toleratedSerials, [processed](unsigned long serial) { return serial < processed; });
  toleratedSerials.push_back(NextRequest(fl_display));
}

bool ToleratedXError(unsigned long serial) {
  return std::find(toleratedSerials.begin(), toleratedSerials.end(), serial) != toleratedSerials.end();
}

unsigned long TopLevelOf(unsigned long xid) {
  Window current = xid;
  for (;;) {
    Window root = None, parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    TolerateNextRequest();  // a frame on the way up may just have gone
    if (XQueryTree(fl_display, current, &root, &parent, &children, &count) == 0) return xid;
    if (children != nullptr) XFree(children);
    if (parent == None || parent == root) return current;
    current = parent;
  }
}

std::vector<unsigned long> ClientWindows(bool& offered) {
  offered = false;
  if (!WindowManagerRunning()) return {};
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // Present (even empty) when the window manager keeps the list.
  offered = XGetWindowProperty(fl_display, Root(), AtomNamed("_NET_CLIENT_LIST"), 0, 0, False, XA_WINDOW, &type,
                               &format, &count, &after, &data) == Success &&
            type == XA_WINDOW;
  if (data != nullptr) XFree(data);
  return offered ? ReadProperty(Root(), "_NET_CLIENT_LIST", XA_WINDOW) : std::vector<unsigned long>{};
}

bool ListedInTaskList(unsigned long xid) {
  for (const unsigned long state : ReadProperty(xid, "_NET_WM_STATE", XA_ATOM)) {
    if (state == AtomNamed("_NET_WM_STATE_SKIP_TASKBAR")) return false;
  }
  for (const unsigned long type : ReadProperty(xid, "_NET_WM_WINDOW_TYPE", XA_ATOM)) {
    if (type == AtomNamed("_NET_WM_WINDOW_TYPE_DOCK") || type == AtomNamed("_NET_WM_WINDOW_TYPE_DESKTOP")) return false;
  }
  return true;
}

std::string ClientName(unsigned long xid) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string name;
  TolerateNextRequest();  // the window may have gone
  if (XGetWindowProperty(fl_display, xid, AtomNamed("_NET_WM_NAME"), 0, 1024, False, AtomNamed("UTF8_STRING"),
                         &type, &format, &count, &after, &data) == Success &&
      format == 8 && data != nullptr) {
    name.assign(reinterpret_cast<const char*>(data), count);
  }
  if (data != nullptr) XFree(data);
  if (name.empty()) {
    XTextProperty text{};
    TolerateNextRequest();
    if (XGetWMName(fl_display, xid, &text) != 0 && text.value != nullptr) {
      char** list = nullptr;
      int listed = 0;
      if (Xutf8TextPropertyToTextList(fl_display, &text, &list, &listed) >= Success && listed > 0) name = list[0];
      if (list != nullptr) XFreeStringList(list);
      XFree(text.value);
    }
  }
  return name;
}

void ActivateClient(unsigned long xid) {
  // Source 2: a pager or task list acting for the user.
  SendToRoot(xid, "_NET_ACTIVE_WINDOW", 2, static_cast<long>(fl_event_time), 0);
  XFlush(fl_display);
}
