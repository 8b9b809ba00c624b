// Dialogs on the terminal: drawing and keys.
#include "platform/headless/terminal_dialog.h"

#include <algorithm>
#include <cstddef>

#include "platform/dialogs/dialog_keyboard.h"
#include "platform/headless/terminal_picture.h"
#include "platform/paint/paint.h"
#include "text/cp1252.h"

namespace {

// Entries an open list shows at least, and how far Page Up and Down move.
constexpr int kListRowsAtLeast = 8;
// Page Up and Page Down move by this many entries on both a closed and an open list; for example,
// from entry 3 of 20 Page Down reaches entry 11, and from entry 15 it stops at the last entry, 19.
constexpr int kListPage = 8;

bool IsEdit(const DialogControl* c) { return c != nullptr && c->kind == ControlKind::kEdit; }
bool IsList(const DialogControl* c) { return c != nullptr && c->kind == ControlKind::kComboDropDownList; }
bool IsRadio(const DialogControl* c) { return c != nullptr && c->kind == ControlKind::kRadioButton; }
bool IsCheck(const DialogControl* c) { return c != nullptr && c->kind == ControlKind::kCheckBox; }
bool IsButton(const DialogControl* c) {
  return c != nullptr && (c->kind == ControlKind::kPushButton || c->kind == ControlKind::kDefaultPushButton);
}

// Reads the list's entries from the dialog layer in order and decodes each from Windows-1252, so
// index i here is entry i of the combo; a count of zero or less gives an empty vector.
std::vector<std::u32string> ListEntries(WindowHandle dialog, int id) {
  std::vector<std::u32string> entries;
  const int count = ComboGetCount(dialog, id);
  for (int i = 0; i < count; ++i) entries.push_back(DecodeCp1252(ComboItemText(dialog, id, i)));
  return entries;
}

// A character the program's Windows-1252 texts can hold.
bool Representable(char32_t c) {
  // A character counts as representable unless its conversion comes back as the single "?". The
  // question mark itself also converts to "?", so it is accepted before that test.
  if (c == U'?') return true;
  return Utf8ToCp1252(EncodeUtf8(std::u32string(1, c))) != "?";
}

// A control with kFixedItem has no id to ask the layer for, so its text comes from the template.
// Any other control shows the layer's current text, so changes the program makes appear on the
// next draw.
std::u32string ShownText(WindowHandle dialog, const DialogControl& control) {
  return control.id == kFixedItem ? DecodeCp1252(control.text) : DecodeCp1252(DlgItemText(dialog, control.id));
}

// Only controls with a real id can be disabled, so a kFixedItem control is never dimmed.
std::uint8_t Dimmed(WindowHandle dialog, const DialogControl& control) {
  return control.id != kFixedItem && !IsDlgItemEnabled(dialog, control.id) ? kCellDim : kCellPlain;
}

// A static text in its box: aligned on one line, or wrapped over several.
void DrawStatic(TextCanvas& canvas, int row, int col, const GridPlace& place, const DialogControl& control,
                std::u32string_view text, std::uint8_t attr) {
  std::vector<std::u32string> lines;
  // A box one row high keeps the text on one line, and Put cuts it at the box width. A taller box
  // wraps the text, and lines beyond its height are dropped by the loop below.
  if (place.height <= 1) {
    lines.emplace_back(text);
  } else {
    lines = WrapText(text, place.width);
  }
  for (std::size_t i = 0; i < lines.size() && static_cast<int>(i) < place.height; ++i) {
    const int length = static_cast<int>(lines[i].size());
    int at = col;
    // For a box 10 cells wide and a 4-character line, centring starts the line at col+3 and right
    // alignment at col+6. A line longer than the box starts at col in both cases.
    if ((control.style & kAlignCentre) != 0) at += std::max(0, (place.width - length) / 2);
    if ((control.style & kAlignRight) != 0) at += std::max(0, place.width - length);
    // The width left after the alignment offset keeps the text from running past the box's right
    // edge.
    canvas.Put(row + static_cast<int>(i), at, lines[i], attr, place.width - (at - col));
  }
}

// Draws the icon into a 32x32 framebuffer through a device context and then scales those pixels
// into the control's cell box. An icon that fails to load draws nothing. The context is deleted
// before the picture is drawn, because the pixels stay in the framebuffer.
void DrawIconPicture(TextCanvas& canvas, int row, int col, const GridPlace& place, std::string_view name) {
  const IconHandle icon = LoadIcon(kNoInstance, name);
  if (icon == kNoIcon) return;
  Framebuffer pixels(32, 32);
  const DeviceContext dc = CreateFramebufferDC(pixels);
  DrawIcon(dc, 0, 0, icon);
  DeleteDC(dc);
  DrawPicture(canvas, row, col, pixels, PictureScaleToFit(pixels, place.height, place.width));
}

}  // namespace

// Texts are gathered in template order, so grid_.places lines up index for index with
// template_.controls; PlaceOf, Draw and DrawControl all rely on that. SetFocus runs last because
// it looks controls up and loads the edit buffer.
TextDialog::TextDialog(WindowHandle dialog, const DialogTemplate& dialogTemplate)
    : dialog_(dialog), template_(dialogTemplate) {
  std::vector<std::u32string> texts;
  for (const DialogControl& control : template_.controls) texts.push_back(ShownText(dialog_, control));
  grid_ = LayOutDialog(template_, texts);
  SetFocus(FirstFocus(dialog_));
}

const DialogControl* TextDialog::FindControl(int id) const {
  // Id 0 and kFixedItem never name a single control, so both return null. For any other id, the
  // first control in the template carrying it is returned.
  if (id == 0 || id == kFixedItem) return nullptr;
  for (const DialogControl& control : template_.controls) {
    if (control.id == id) return &control;
  }
  return nullptr;
}

const GridPlace* TextDialog::PlaceOf(int id) const {
  for (std::size_t i = 0; i < template_.controls.size(); ++i) {
    // Returns the place at the control's own index, which depends on the grid being built from the
    // template in the same order.
    if (template_.controls[i].id == id && id != kFixedItem) return &grid_.places[i];
  }
  return nullptr;
}

void TextDialog::SetFocus(int id) {
  // Every change of focus closes an open list, forgets typed letters and reloads the edit buffer.
  // That reload is what makes entering an edit select its text.
  focus_ = id;
  openList_ = 0;
  typed_.clear();
  LoadEdit();
}

void TextDialog::LoadEdit() {
  // The buffer is reset first, so a focus that is not an edit leaves it empty. For an edit, the
  // cursor goes to the end and the whole text is selected when there is any.
  editText_.clear();
  editCursor_ = 0;
  editSelected_ = false;
  if (!IsEdit(FindControl(focus_))) return;
  editText_ = DecodeCp1252(DlgItemText(dialog_, focus_));
  editCursor_ = editText_.size();
  editSelected_ = !editText_.empty();
}

void TextDialog::ControlChanged(int id) {
  // Only the focused control keeps its own copy of state here; every other control is drawn
  // straight from the layer, so nothing else needs updating.
  if (id != focus_) return;
  if (!IsDlgItemEnabled(dialog_, id)) {
    // The focus leaves a control that can no longer take input.
    SetFocus(NextTabFocus(dialog_, focus_, false));
    return;
  }
  if (IsEdit(FindControl(id))) {
    // Unlike LoadEdit, a text the program sets on the focused edit is not selected; the cursor
    // simply goes to the end.
    editText_ = DecodeCp1252(DlgItemText(dialog_, id));
    editCursor_ = editText_.size();
    editSelected_ = false;
  }
  // Keeps the highlight inside a list whose entries changed. With 5 entries a highlight of 7
  // becomes 4; with no entries it becomes 0.
  if (openList_ == id) highlight_ = std::clamp(highlight_, 0, std::max(0, ComboGetCount(dialog_, id) - 1));
}

void TextDialog::Emit(std::vector<DeviceEvent>& events, DeviceEventKind kind, int control, int index,
                      std::string text) const {
  // Each event carries this dialog's window; the index defaults to -1 and the text to empty,
  // unless a caller supplies them.
  DeviceEvent event;
  event.kind = kind;
  event.window = dialog_;
  event.control = control;
  event.index = index;
  event.text = std::move(text);
  events.push_back(std::move(event));
}

void TextDialog::HandleKey(const TerminalKey& key, std::vector<DeviceEvent>& events) {
  using Kind = TerminalKey::Kind;
  // An open list takes every key first. Tab and Escape are handled before the control-specific
  // cases, so an edit or a closed list never sees them.
  if (openList_ != 0) {
    OpenListKey(key, events);
    return;
  }
  const DialogControl* focused = FindControl(focus_);
  if (key.Is(Kind::kTab) || key.Is(Kind::kBackTab)) {
    SetFocus(NextTabFocus(dialog_, focus_, key.Is(Kind::kBackTab)));
    return;
  }
  if (key.Is(Kind::kEscape)) {
    Emit(events, DeviceEventKind::kPressEscape, 0);
    return;
  }
  if (IsEdit(focused)) {
    EditKey(key, events);
    return;
  }
  if (IsList(focused)) {
    ClosedListKey(key, events);
    return;
  }
  // Only radios, check boxes and push buttons reach this point; edits and closed lists have
  // already returned.
  const bool forward = key.Is(Kind::kDown) || key.Is(Kind::kRight);
  const bool backward = key.Is(Kind::kUp) || key.Is(Kind::kLeft);
  if (IsRadio(focused) && (forward || backward)) {
    // A result of 0 or the same id means the group has no other radio to go to. Otherwise the new
    // radio is focused and clicked in one step.
    const int next = NextRadioInGroup(dialog_, focus_, forward ? 1 : -1);
    if (next != 0 && next != focus_) {
      SetFocus(next);
      Emit(events, DeviceEventKind::kClickControl, next);
    }
    return;
  }
  if ((IsCheck(focused) || IsButton(focused)) && (forward || backward)) {
    // Down and Right move like Tab, and Up and Left like Shift+Tab.
    SetFocus(NextTabFocus(dialog_, focus_, backward));
    return;
  }
  if (key.IsChar(U' ') && (IsRadio(focused) || IsCheck(focused) || IsButton(focused))) {
    Emit(events, DeviceEventKind::kClickControl, focus_);
    return;
  }
  // Enter on a push button clicks it; anywhere else it goes out as kPressEnter with control 0,
  // leaving the choice of button to the layer. Keys that match no case are dropped without an
  // event.
  if (key.Is(Kind::kEnter)) {
    if (IsButton(focused)) {
      Emit(events, DeviceEventKind::kClickControl, focus_);
    } else {
      Emit(events, DeviceEventKind::kPressEnter, 0);
    }
  }
}

void TextDialog::EditKey(const TerminalKey& key, std::vector<DeviceEvent>& events) {
  using Kind = TerminalKey::Kind;
  // After any handled key the selection is dropped. Only a real change of text sends kTypeText,
  // and that event carries the whole text in Windows-1252.
  bool changed = false;
  if (key.Is(Kind::kEnter)) {
    Emit(events, DeviceEventKind::kPressEnter, 0);
    return;
  }
  if (key.IsPrintable()) {
    // A character the text cannot hold is ignored entirely: the selection stays and no event is
    // sent.
    if (!Representable(key.ch)) return;
    // Typing over a selection replaces the whole text; with "abc" selected, typing 'x' leaves "x"
    // with the cursor at 1.
    if (editSelected_) {
      editText_.clear();
      editCursor_ = 0;
    }
    editText_.insert(editCursor_++, 1, key.ch);
    changed = true;
  } else if (key.IsChar(kKeyCtrlU) || (editSelected_ && (key.Is(Kind::kBackspace) || key.Is(Kind::kDelete)))) {
    changed = !editText_.empty();
    editText_.clear();
    editCursor_ = 0;
  } else if (key.Is(Kind::kBackspace)) {
    if (editCursor_ > 0) {
      editText_.erase(--editCursor_, 1);
      changed = true;
    }
  } else if (key.Is(Kind::kDelete)) {
    if (editCursor_ < editText_.size()) {
      editText_.erase(editCursor_, 1);
      changed = true;
    }
  } else if (key.Is(Kind::kLeft)) {
    // Left over a selection goes to the start instead of moving one back. Right has no such case,
    // because a selection always leaves the cursor at the end.
    if (editCursor_ > 0 && !editSelected_) --editCursor_;
    if (editSelected_) editCursor_ = 0;
  } else if (key.Is(Kind::kRight)) {
    if (editCursor_ < editText_.size()) ++editCursor_;
  } else if (key.Is(Kind::kHome)) {
    editCursor_ = 0;
  } else if (key.Is(Kind::kEnd)) {
    editCursor_ = editText_.size();
  } else {
    // An unhandled key returns before the selection is dropped, so Up, for example, leaves the
    // text selected.
    return;
  }
  editSelected_ = false;
  if (changed) Emit(events, DeviceEventKind::kTypeText, focus_, -1, Utf8ToCp1252(EncodeUtf8(editText_)));
}

int TextDialog::FindTyped(char32_t ch, int from) {
  // A character outside Windows-1252 resets the typed prefix and finds nothing. Otherwise its
  // Windows-1252 form goes to TypedListEntry together with the prefix so far.
  if (!Representable(ch)) {
    typed_.clear();
    return -1;
  }
  return TypedListEntry(dialog_, focus_, typed_, Utf8ToCp1252(EncodeUtf8(std::u32string(1, ch)))[0], from);
}

void TextDialog::ClosedListKey(const TerminalKey& key, std::vector<DeviceEvent>& events) {
  using Kind = TerminalKey::Kind;
  const int count = ComboGetCount(dialog_, focus_);
  // selected is -1 when nothing is chosen yet.
  const int selected = ComboGetCurSel(dialog_, focus_);
  // A blank after typed letters is part of what is looked for.
  const bool blankTyped = key.IsChar(U' ') && !typed_.empty();
  // Enter, or a Space that does not follow typed letters, opens the list with the current choice
  // highlighted, or the first entry when nothing is chosen.
  if (key.Is(Kind::kEnter) || (key.IsChar(U' ') && !blankTyped)) {
    openList_ = focus_;
    highlight_ = std::max(0, selected);
    typed_.clear();
    return;
  }
  int chosen = -1;
  if (key.IsPrintable()) {
    chosen = FindTyped(key.ch, selected);
  } else {
    typed_.clear();
    if (count == 0) return;
    // With 5 entries and none chosen, Down picks entry 0. At entry 4, Down stays at 4, and no
    // event follows because the choice is unchanged.
    if (key.Is(Kind::kDown) || key.Is(Kind::kRight)) chosen = selected < 0 ? 0 : std::min(selected + 1, count - 1);
    if (key.Is(Kind::kUp) || key.Is(Kind::kLeft)) chosen = selected < 0 ? 0 : std::max(selected - 1, 0);
    // Page Down from no choice counts from entry 0 and so reaches entry 8. Page Up from no choice
    // gives max(-9, 0), which is entry 0.
    if (key.Is(Kind::kPageDown)) chosen = std::min(std::max(selected, 0) + kListPage, count - 1);
    if (key.Is(Kind::kPageUp)) chosen = std::max(selected - kListPage, 0);
    if (key.Is(Kind::kHome)) chosen = 0;
    if (key.Is(Kind::kEnd)) chosen = count - 1;
  }
  // The shown choice comes from ComboGetCurSel when drawing, so it moves only when the layer acts
  // on this event.
  if (chosen >= 0 && chosen != selected) Emit(events, DeviceEventKind::kChooseEntry, focus_, chosen);
}

void TextDialog::OpenListKey(const TerminalKey& key, std::vector<DeviceEvent>& events) {
  using Kind = TerminalKey::Kind;
  const int count = ComboGetCount(dialog_, openList_);
  // Escape closes the list without choosing anything. Tab moves the focus, and SetFocus closes the
  // list along the way.
  if (key.Is(Kind::kEscape)) {
    openList_ = 0;
    return;
  }
  if (key.Is(Kind::kTab) || key.Is(Kind::kBackTab)) {
    SetFocus(NextTabFocus(dialog_, focus_, key.Is(Kind::kBackTab)));
    return;
  }
  const bool blankTyped = key.IsChar(U' ') && !typed_.empty();
  if (key.Is(Kind::kEnter) || (key.IsChar(U' ') && !blankTyped)) {
    const int list = openList_;
    openList_ = 0;
    typed_.clear();
    // With no entries the highlight is out of range, so the list closes without an event.
    if (highlight_ >= 0 && highlight_ < count) Emit(events, DeviceEventKind::kChooseEntry, list, highlight_);
    return;
  }
  if (key.IsPrintable()) {
    // A typed letter that finds nothing leaves the highlight where it was.
    if (const int found = FindTyped(key.ch, highlight_); found >= 0) highlight_ = found;
    return;
  }
  typed_.clear();
  if (count == 0) return;
  // These keys only move the highlight; nothing reaches the layer until Enter or Space chooses.
  if (key.Is(Kind::kDown)) highlight_ = std::min(highlight_ + 1, count - 1);
  if (key.Is(Kind::kUp)) highlight_ = std::max(highlight_ - 1, 0);
  if (key.Is(Kind::kPageDown)) highlight_ = std::min(highlight_ + kListPage, count - 1);
  if (key.Is(Kind::kPageUp)) highlight_ = std::max(highlight_ - kListPage, 0);
  if (key.Is(Kind::kHome)) highlight_ = 0;
  if (key.Is(Kind::kEnd)) highlight_ = count - 1;
}

TextDialog::Origin TextDialog::Place(const TextCanvas& canvas, int rows) const {
  const int cols = canvas.Cols();
  // The frame needs one extra row and one extra column on each side of the grid; Draw repeats this
  // test and the two must agree.
  const bool framed = grid_.rows + 2 <= rows && grid_.cols + 2 <= cols;
  const int border = framed ? 1 : 0;
  // Scrolled so that the focused control shows, where the grid is bigger
  // than the room.
  const GridPlace* focus = PlaceOf(focus_);
  // Moves the offset as little as possible so that [at, at+extent) stays inside the room. For
  // example, with size 30, room 20, at 25 and extent 1, an offset of 0 becomes 6; the result is
  // always clamped to 0..size-room.
  const auto scroll = [](int& offset, int size, int room, int at, int extent) {
    if (size <= room) {
      offset = 0;
      return;
    }
    if (at < offset) offset = at;
    if (at + extent > offset + room) offset = at + extent - room;
    offset = std::clamp(offset, 0, size - room);
  };
  if (focus != nullptr) {
    scroll(scrollRow_, grid_.rows, rows, focus->row, 1);
    // The extent is capped at the canvas width, so a control wider than the canvas scrolls only
    // until its start is in sight.
    scroll(scrollCol_, grid_.cols, cols, focus->col, std::min(focus->width, cols));
  } else {
    scrollRow_ = scrollCol_ = 0;
  }
  Origin origin;
  // With 24 rows, a 10-row grid and a frame, the origin is (24-12)/2 + 1 = 7, with the frame on
  // row 6. A grid taller than the room is unframed and starts at -scrollRow_, so rows scrolled off
  // land outside the canvas.
  origin.row = std::max(0, (rows - grid_.rows - 2 * border) / 2) + border - scrollRow_;
  origin.col = std::max(0, (cols - grid_.cols - 2 * border) / 2) + border - scrollCol_;
  return origin;
}

void TextDialog::Draw(TextCanvas& canvas, int rows) const {
  const Origin origin = Place(canvas, rows);
  const bool framed = grid_.rows + 2 <= rows && grid_.cols + 2 <= canvas.Cols();
  const int border = framed ? 1 : 0;
  // The dialog's area is blanked first, so whatever lay beneath does not show between the
  // controls.
  canvas.Fill(origin.row - border, origin.col - border, grid_.rows + 2 * border, grid_.cols + 2 * border);
  if (framed) {
    canvas.Frame(origin.row - 1, origin.col - 1, grid_.rows + 2, grid_.cols + 2);
    const std::u32string caption = DecodeCp1252(template_.caption);
    if (!caption.empty()) {
      // The caption, padded with a blank on each side, is centred on the top frame line and cut at
      // the grid's width.
      const int at = origin.col + std::max(0, (grid_.cols - static_cast<int>(caption.size()) - 2) / 2);
      canvas.Put(origin.row - 1, at, U" " + caption + U" ", kCellBold, grid_.cols);
    }
  }
  const std::span<const DialogControl> controls = template_.controls;
  // Frames beneath, then everything else in template order, bands last. A
  // frame without a caption only shades a group; at eight dialog units a row
  // its lines would fall on the controls, so it is left out.
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].kind != ControlKind::kGroupFrame) continue;
    const std::u32string caption = ShownText(dialog_, controls[i]);
    if (caption.empty()) continue;
    const GridPlace& place = grid_.places[i];
    const int row = origin.row + place.row;
    const int col = origin.col + place.col;
    canvas.Frame(row, col, place.height, place.width);
    canvas.Put(row, col + 1, caption, kCellBold);
  }
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].kind != ControlKind::kGroupFrame) DrawControl(canvas, origin, i);
  }
  // Bands come after all the controls, so their reverse attribute is added over what the controls
  // drew, keeping those characters.
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].kind != ControlKind::kShadeBand) continue;
    const GridPlace& place = grid_.places[i];
    canvas.AddAttr(origin.row + place.row, origin.col + place.col, place.height, place.width, kCellReverse);
  }
  // The open list is drawn last so that it covers the controls beneath it.
  if (openList_ != 0) DrawOpenList(canvas, origin, rows);
}

void TextDialog::DrawControl(TextCanvas& canvas, Origin origin, std::size_t index) const {
  const DialogControl& control = template_.controls[index];
  const GridPlace& place = grid_.places[index];
  const int row = origin.row + place.row;
  const int col = origin.col + place.col;
  const std::uint8_t dim = Dimmed(dialog_, control);
  // A kFixedItem control is never focused, even if focus_ held that value.
  const bool focused = control.id != kFixedItem && control.id == focus_;
  const std::u32string text = ShownText(dialog_, control);
  switch (control.kind) {
    case ControlKind::kStaticText:
      DrawStatic(canvas, row, col, place, control, text, dim);
      break;
    case ControlKind::kIcon:
      DrawIconPicture(canvas, row, col, place, control.text);
      break;
    case ControlKind::kCheckBox:
    case ControlKind::kRadioButton: {
      const bool radio = control.kind == ControlKind::kRadioButton;
      const bool checked = IsDlgButtonChecked(dialog_, control.id) == BST_CHECKED;
      const char32_t mark = radio ? (checked ? kRadioOn : kRadioOff) : (checked ? kCheckOn : kCheckOff);
      // The mark, a blank and the label are written; written limits the focus highlight to the
      // cells actually drawn.
      const int written = canvas.Put(row, col, std::u32string{mark, U' '} + text, dim, place.width);
      if (focused) {
        canvas.AddAttr(row, col, 1, written, kCellReverse);
        canvas.ShowCursor(row, col);
      }
      break;
    }
    case ControlKind::kPushButton:
    case ControlKind::kDefaultPushButton: {
      const std::uint8_t weight = control.kind == ControlKind::kDefaultPushButton ? kCellBold : kCellPlain;
      // The default button is bold, and the cursor sits on the first character of its label, just
      // past the "[ ".
      const int written = canvas.Put(row, col, U"[ " + text + U" ]", static_cast<std::uint8_t>(dim | weight), place.width);
      if (focused) {
        canvas.AddAttr(row, col, 1, written, kCellReverse);
        canvas.ShowCursor(row, col + 2);
      }
      break;
    }
    case ControlKind::kEdit: {
      // The focused edit shows the buffer being typed; any other edit shows the layer's text, with
      // its cursor taken as being at the end.
      const std::u32string& value = focused ? editText_ : text;
      const std::size_t cursor = focused ? editCursor_ : value.size();
      const int width = place.width;
      // The part in sight keeps the cursor in the box.
      const std::size_t first = cursor >= static_cast<std::size_t>(width) ? cursor - static_cast<std::size_t>(width) + 1 : 0;
      const std::u32string shown = value.substr(first, static_cast<std::size_t>(width));
      int at = col;
      if ((control.style & kAlignRight) != 0 && static_cast<int>(shown.size()) < width) {
        // A focused right-aligned edit keeps one cell free after its text for the cursor; "abc" in
        // a 10-cell box starts at col+6, and the cursor sits at col+9.
        at += width - static_cast<int>(shown.size()) - (focused ? 1 : 0);
        at = std::max(at, col);
      }
      // The whole box is underlined, so an empty field still shows where it lies.
      canvas.Fill(row, col, 1, width, U' ', static_cast<std::uint8_t>(kCellUnderline | dim));
      canvas.Put(row, at, shown, static_cast<std::uint8_t>(kCellUnderline | dim), width - (at - col));
      if (focused) {
        if (editSelected_) canvas.AddAttr(row, at, 1, static_cast<int>(shown.size()), kCellReverse);
        canvas.ShowCursor(row, std::min(at + static_cast<int>(cursor - first), col + width - 1));
      }
      break;
    }
    case ControlKind::kComboDropDownList: {
      const int selected = ComboGetCurSel(dialog_, control.id);
      const std::u32string value =
          selected >= 0 ? DecodeCp1252(ComboItemText(dialog_, control.id, selected)) : std::u32string();
      // The last cell holds the arrow, and the value is cut at width-2, which always leaves a
      // blank before the arrow. The minimum of 2 keeps both of these cells.
      const int width = std::max(place.width, 2);
      canvas.Fill(row, col, 1, width - 1, U' ', static_cast<std::uint8_t>(kCellUnderline | dim));
      canvas.Put(row, col, value, static_cast<std::uint8_t>(kCellUnderline | dim), width - 2);
      canvas.Set(row, col + width - 1, TerminalCell{kListArrow, dim});
      if (focused) {
        canvas.AddAttr(row, col, 1, width, kCellReverse);
        canvas.ShowCursor(row, col);
      }
      break;
    }
    case ControlKind::kShadeBand:
    case ControlKind::kGroupFrame:
      break;
  }
}

void TextDialog::DrawOpenList(TextCanvas& canvas, Origin origin, int rows) const {
  const DialogControl* control = FindControl(openList_);
  const GridPlace* place = PlaceOf(openList_);
  if (control == nullptr || place == nullptr) return;
  const std::vector<std::u32string> entries = ListEntries(dialog_, openList_);
  const int count = static_cast<int>(entries.size());
  int longest = 0;
  for (const std::u32string& entry : entries) longest = std::max(longest, static_cast<int>(entry.size()));

  const int fieldRow = origin.row + place->row;
  // The template height cy in dialog units, rounded up to rows, less the field's own row. For
  // example, cy 60 at 8 units a row gives (60+7)/8 - 1 = 7 rows.
  const int droppedRows = std::max(1, (control->cy + kDialogUnitsPerRow - 1) / kDialogUnitsPerRow - 1);
  // One row is for the field itself and two are for the list's frame.
  const int below = rows - fieldRow - 1 - 2;  // rows under the field, less the frame
  const int above = fieldRow - 2;
  // The list aims for at least kListRowsAtLeast rows but never more than there are entries: 3
  // entries want 3 rows, while 20 entries with 7 dropped rows want 8.
  const int wanted = std::min(count, std::max(droppedRows, kListRowsAtLeast));
  // The list opens downward when it fits below, or when there is at least as much room below as
  // above.
  const bool down = below >= wanted || below >= above;
  const int visible = std::max(1, std::min(wanted, down ? below : above));
  // Wide enough for the field, or for the longest entry plus a blank, whichever is wider, plus two
  // frame columns, but never wider than the canvas.
  const int width = std::min(canvas.Cols(), std::max(place->width, longest + 1) + 2);
  // The list is shifted left when needed so that its right frame stays on the canvas.
  const int col = std::clamp(origin.col + place->col, 0, std::max(0, canvas.Cols() - width));
  // Opening upward, the list's bottom frame line lands on the row just above the field.
  const int top = down ? fieldRow + 1 : fieldRow - visible - 2;

  // Keeps the highlight in sight while moving the first shown entry as little as possible. With 20
  // entries, 8 visible rows and highlight 15, a top of 0 is clamped into [8, 12] and becomes 8,
  // showing entries 8 to 15.
  listTop_ = std::clamp(listTop_, std::max(0, highlight_ - visible + 1), std::max(0, std::min(highlight_, count - visible)));
  canvas.Fill(top, col, visible + 2, width);
  canvas.Frame(top, col, visible + 2, width);
  for (int i = 0; i < visible && listTop_ + i < count; ++i) {
    const int entry = listTop_ + i;
    const std::uint8_t attr = entry == highlight_ ? kCellReverse : kCellPlain;
    canvas.Fill(top + 1 + i, col + 1, 1, width - 2, U' ', attr);
    canvas.Put(top + 1 + i, col + 1, entries[static_cast<std::size_t>(entry)], attr, width - 2);
    if (entry == highlight_) canvas.ShowCursor(top + 1 + i, col + 1);
  }
  // Arrows on the frame show that there are entries scrolled out of sight above or below.
  if (listTop_ > 0) canvas.Set(top, col + width - 2, TerminalCell{kArrowUp});
  if (listTop_ + visible < count) canvas.Set(top + visible + 1, col + width - 2, TerminalCell{kArrowDown});
}

std::string TextDialog::KeyHeading() const {
  const DialogControl* focused = FindControl(focus_);
  // An open list takes precedence; with no focused control, the heading is empty.
  if (openList_ != 0) return "List";
  if (IsEdit(focused)) return "Edit";
  if (IsList(focused)) return "List";
  if (IsRadio(focused)) return "Radio button";
  if (IsCheck(focused)) return "Check box";
  if (IsButton(focused)) return "Button";
  return "";
}

std::vector<KeyHint> TextDialog::KeyHints() const {
  const DialogControl* focused = FindControl(focus_);
  // Names the last default push button in the template, or "OK" when there is none.
  std::string defaultButton = "OK";
  for (const DialogControl& control : template_.controls) {
    if (control.kind == ControlKind::kDefaultPushButton) defaultButton = Cp1252ToUtf8(control.text);
  }
  const std::string upDown = EncodeUtf8(std::u32string{kArrowUp, kArrowDown});
  if (openList_ != 0) {
    // While a list is open its hints replace all the others.
    return {{upDown, "move"}, {"type", "to find"}, {"Enter", "choose"}, {"Esc", "close"}};
  }
  std::vector<KeyHint> hints;
  if (IsEdit(focused)) hints = {{"type", "text"}, {"Ctrl+U", "clear"}};
  if (IsList(focused)) hints = {{"Enter", "open"}, {upDown, "choose"}, {"type", "to find"}};
  if (IsRadio(focused)) hints = {{EncodeUtf8(U"\u2190\u2191\u2192\u2193"), "choose"}};
  if (IsCheck(focused)) hints = {{"Space", "tick"}};
  if (IsButton(focused)) hints = {{"Enter", "press"}};
  hints.push_back({"Tab", "next"});
  hints.push_back({"S-Tab", "back"});
  // The default button is named only where Enter falls through to the dialog as kPressEnter; on a
  // list Enter opens it, and on a push button Enter presses that button.
  if (!IsList(focused) && !IsButton(focused)) hints.push_back({"Enter", defaultButton});
  return hints;
}
