// Widgets the backend's dialogs need beyond FLTK's own.
#pragma once

#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>

// A default push button: the button with a dark frame around it that marks
// it as the one Enter presses, its label centred over the whole face (FLTK's
// return button draws an arrow glyph into the label's room instead).
class DefaultButton : public Fl_Button {
 public:
  DefaultButton(int x, int y, int width, int height, const char* label = nullptr);
  void draw() override;
};

// An edit whose text keeps to the right edge while it fits (FLTK 1.3 has
// no aligned input): the text is drawn and hit-tested shifted right.
class RightAlignedInput : public Fl_Input {
 public:
  using Fl_Input::Fl_Input;
  void draw() override;
  int handle(int event) override;

 private:
  int Shift() const;
};
