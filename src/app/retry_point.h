#pragma once

#include "platform/console.h"
#include "platform/run_time_error.h"

namespace kq {

// What a retry point shows when a run-time error brings its question back: the error's
// message in colour 4 at row 23, column 5 (the last row inside the frame, which no
// dialog uses), standing until the next answer has been typed, so that a refusal always
// says why. The cursor and the colour of the moment stay as they were.
//
//   } catch (const RunTimeError& error) {
//       show_refusal(console, error);
//       stage = retry_stage;  // the question is asked again
//   }
//
// Escape is no run-time error: EscapePressed passes every retry point on its way to
// the program loop, which shows the main menu.
void show_refusal(Console& console, const RunTimeError& error);

// Before a question is asked at its place again: blanks what was typed there before,
// from the column to the frame's right edge, so that a stale answer never looks like a
// default; leaves the cursor at the column.
void blank_old_answer(Console& console, int row, int column);

}  // namespace kq
