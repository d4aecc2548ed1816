#pragma once
// The start-up benchmark's finish line. With LANHE_EXIT_WHEN_SHOWN set in
// the environment, the run ends as soon as its first window is on screen
// (for this program, the login), so the time from the process start to
// that window can be taken from outside, with or without a display.

// Call once the application object exists.
void ExitWhenFirstWindowShownIfAsked();
