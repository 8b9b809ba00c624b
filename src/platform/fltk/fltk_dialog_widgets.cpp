// The default push button and the right-aligned edit.
#include "platform/fltk/fltk_dialog_widgets.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>

DefaultButton::DefaultButton(int x, int y, int width, int height, const char* label)
    : Fl_Button(x, y, width, height, label) {}

void DefaultButton::draw() {
  // The default state: a one-pixel dark frame around the raised (or, while
  // pressed, sunken) face; the label has the rest of the face to itself.
  const Fl_Color frame = active_r() ? FL_BLACK : fl_inactive(FL_BLACK);
  fl_rect(x(), y(), w(), h(), frame);
  const int fx = x() + 1, fy = y() + 1, fw = w() - 2, fh = h() - 2;
  draw_box(value() != 0 ? FL_DOWN_BOX : FL_UP_BOX, fx, fy, fw, fh, color());
  draw_label(fx + Fl::box_dx(FL_UP_BOX), fy + Fl::box_dy(FL_UP_BOX), fw - Fl::box_dw(FL_UP_BOX),
             fh - Fl::box_dh(FL_UP_BOX));
  if (Fl::focus() == this) draw_focus(FL_UP_BOX, fx, fy, fw, fh);
}

void RightAlignedInput::draw() {
  const Fl_Boxtype b = box();
  draw_box(b, color());
  const int shift = Shift();
  drawtext(x() + Fl::box_dx(b) + shift, y() + Fl::box_dy(b), w() - Fl::box_dw(b) - shift, h() - Fl::box_dh(b));
}

int RightAlignedInput::handle(int event) {
  int handled = 0;
  if (event == FL_PUSH || event == FL_DRAG || event == FL_RELEASE) {
    const Fl_Boxtype b = box();
    const int shift = Shift();
    handled = handletext(event, x() + Fl::box_dx(b) + shift, y() + Fl::box_dy(b), w() - Fl::box_dw(b) - shift,
                         h() - Fl::box_dh(b));
  } else {
    handled = Fl_Input::handle(event);
  }
  redraw();  // the shift changes with the text: always draw it whole
  return handled;
}

int RightAlignedInput::Shift() const {
  fl_font(textfont(), textsize());
  const int room = w() - Fl::box_dw(box()) - 4;
  return std::max(0, room - static_cast<int>(fl_width(value())));
}
