// The task list of Switch To: the desktop's other windows, from the window
// manager's client list (in its order), in a small dialog beside the icon.
// Enter, a double-click or "Switch To" brings the chosen window to the front;
// Escape or "Cancel" closes the list. Without a window manager's list there
// is nothing to show, and the menu entry is greyed.
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/x.H>

#include <string>
#include <vector>

#include "platform/fltk/fltk_dialog_widgets.h"
#include "platform/fltk/fltk_state.h"
#include "platform/fltk/fltk_windows.h"

namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 230;
constexpr int kMargin = 10;
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 28;

struct Client {
  unsigned long xid;
  std::string name;
};

// The other programs' windows worth listing.
std::vector<Client> OtherClients() {
  bool offered = false;
  std::vector<Client> clients;
  for (const unsigned long xid : ClientWindows(offered)) {
    if (fl_find(xid) != nullptr || !ListedInTaskList(xid)) continue;  // the program's own windows
    std::string name = ClientName(xid);
    if (name.empty()) name = "(untitled)";
    clients.push_back(Client{xid, std::move(name)});
  }
  return clients;
}

}  // namespace

class TaskListWindow : public Fl_Double_Window {
 public:
  explicit TaskListWindow(std::vector<Client> clients)
      : Fl_Double_Window(kWidth, kHeight, "Task List"), clients_(std::move(clients)) {
    xclass("quorvale-tasks");
    list_ = new Fl_Hold_Browser(kMargin, kMargin, kWidth - 2 * kMargin,
                                kHeight - 3 * kMargin - kButtonHeight);
    list_->format_char(0);  // names are shown as they are
    for (const Client& client : clients_) list_->add(client.name.c_str());
    if (!clients_.empty()) list_->value(1);
    list_->callback(OnList, this);
    const int buttonY = kHeight - kMargin - kButtonHeight;
    auto* switchTo = new DefaultButton(kWidth - 2 * kMargin - 2 * kButtonWidth, buttonY, kButtonWidth,
                                       kButtonHeight, "Switch To");
    switchTo->callback(OnSwitch, this);
    auto* cancel = new Fl_Button(kWidth - kMargin - kButtonWidth, buttonY, kButtonWidth, kButtonHeight, "Cancel");
    cancel->callback(OnCancel, this);
    end();
    callback(OnCancel, this);  // the window manager's close
    set_non_modal();
  }

  int handle(int event) override {
    if (event == FL_KEYBOARD || event == FL_SHORTCUT) {
      if (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter) {
        SwitchToChosen();
        return 1;
      }
      if (Fl::event_key() == FL_Escape) {
        Close();
        return 1;
      }
    }
    const int handled = Fl_Double_Window::handle(event);
    LogChoice();
    return handled;
  }

  void Open() {
    std::string shown = "tasklist";
    for (const Client& client : clients_) shown += "|" + client.name;
    LogShown(shown);
    MapWindow(*this, WindowRole::kDialog, false);
    FocusWithoutWindowManager(*this);
    list_->take_focus();
    LogChoice();
  }

 private:
  static void OnList(Fl_Widget*, void* data) {
    auto* self = static_cast<TaskListWindow*>(data);
    if (Fl::event_clicks() != 0) self->SwitchToChosen();  // a double-click
  }
  static void OnSwitch(Fl_Widget*, void* data) { static_cast<TaskListWindow*>(data)->SwitchToChosen(); }
  static void OnCancel(Fl_Widget*, void* data) { static_cast<TaskListWindow*>(data)->Close(); }

  void SwitchToChosen() {
    const int line = list_->value();
    if (line < 1 || line > static_cast<int>(clients_.size())) return;
    const Client& chosen = clients_[static_cast<std::size_t>(line - 1)];
    LogShown("switched|" + chosen.name);
    // Activated first, so that the window manager gives the focus back to
    // no window of the program when the list goes.
    ActivateClient(chosen.xid);
    hide();
  }

  void Close() {
    LogShown("tasklist-closed");
    hide();
  }

  // The chosen line, logged when it changes.
  void LogChoice() {
    const int line = list_->value();
    if (line == logged_ || line < 1 || line > static_cast<int>(clients_.size())) return;
    logged_ = line;
    LogShown("tasklist-chosen|" + clients_[static_cast<std::size_t>(line - 1)].name);
  }

  std::vector<Client> clients_;
  Fl_Hold_Browser* list_ = nullptr;
  int logged_ = 0;
};

bool TaskListOffered() {
  bool offered = false;
  ClientWindows(offered);
  return offered;
}

void ShowTaskList(WindowHandle owner) {
  FltkState& state = Fltk();
  if (state.taskList) state.taskList->hide();
  Fl_Group* const outer = Fl_Group::current();
  Fl_Group::current(nullptr);
  auto list = std::make_unique<TaskListWindow>(OtherClients());
  Fl_Group::current(outer);
  ReadScreens();
  const Point place = PlaceForOwner(owner, kWidth, kHeight, Point{0, 0});
  list->position(place.x, place.y);
  list->Open();
  state.taskList = std::move(list);
}
