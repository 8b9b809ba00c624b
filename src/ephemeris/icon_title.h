// The icon title: the template Settings.IconTitle expanded into WindowTitle.
//
// A tilde and the character after it form a code (the countdown to the next
// Great Red Spot transit, transit and clock times, the spot's angle, the
// moons' orbit angles, date texts); every other character is copied. An
// expansion longer than the 60 characters of a title becomes "~N".
#pragma once

// Expands the template and sets the main window's title when the text
// changed. Does nothing for a fixed title (IconTitleIsTemplate 0).
void BuildIconTitle();
