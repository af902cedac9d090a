#!/usr/bin/env bash
# Builds the framework and transport tests with ThreadSanitizer and runs them: every lock
# of the framework is the standard library's, so the sanitizer sees each one. Then the
# widget tests whose drivers run on other threads (a control dragged while the dispatch
# thread ticks, an encoder turning a rotary, values set from driver threads).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
BUILD_DIR=${BUILD_DIR:-build/tsan}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMM_TSAN=ON -DMM_BUILD_TESTS=ON
cmake --build "$BUILD_DIR" -j "$(nproc)" --target JXNetTests GUITests
export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software
export QT_NO_GLIB=1
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1 second_deadlock_stack=1 history_size=7 suppressions=$PWD/scripts/tsan.supp}"
# Shards run side by side; each is a separate process with its own report.
SHARDS=${TSAN_SHARDS:-4}
pids=()
for ((i = 0; i < SHARDS; i++)); do
  GTEST_TOTAL_SHARDS=$SHARDS GTEST_SHARD_INDEX=$i "$BUILD_DIR/tests/JXNetTests" --gtest_brief=1 \
    > "$BUILD_DIR/tsan-shard-$i.log" 2>&1 &
  pids+=($!)
done
# The cross-thread widget tests, beside the shards.
GUI_FILTER='UserControlDriverObjects.DraggingWhileTheDispatchThreadWorks:InfiniteRotaryTest.TheEncoderThreadTurnsWhileTheGuiDragsAndPaints'
GUI_FILTER+=':ListboxWidgetTest.DriversOffTheGuiThread*:ListSelectionWidgetTest.SetCurrentIndexSquishFromAnotherThread*'
GUI_FILTER+=':QtSignalSlotContinuousControllerDriverTest.TicksReadAndInformOnTheDispatchThread'
GUI_FILTER+=':JXCCValueInterpreterTest.InterpretsEachChangeOnceOnItsOwnThread:UserControlTest.DriverOnAnotherThread'
GUI_FILTER+=':FaderWidgetTest.PositionFromAnotherThread*:SwitchWidgetTest.StateFromADriverThread*'
GUI_FILTER+=':BasicMeterWidgetTest.ALevelFromTheSyscallThread*:ThreadSafeUpdateTest.*'
GUI_FILTER+=':SwitchWidgetTest.DriversAndTouchesSettingTheStateTogether:RadioButtonContainerTest.DriverStatesArriveOnTheGuiThread'
GUI_FILTER+=':TextLEDWidgetTest.ADriverThreadShowsAndHidesTheText:MeterDriversTest.AMeterDeletedWhileLevelsArriveIsLeftAlone'
"$BUILD_DIR/tests/GUITests" --gtest_brief=1 --gtest_filter="$GUI_FILTER" > "$BUILD_DIR/tsan-gui.log" 2>&1 &
gui_pid=$!
status=0
if ! wait "$gui_pid"; then
  status=1
  echo "tsan: cross-thread widget tests failed:"
  cat "$BUILD_DIR/tsan-gui.log"
fi
for ((i = 0; i < SHARDS; i++)); do
  if ! wait "${pids[$i]}"; then
    status=1
    echo "tsan: shard $i failed:"
    cat "$BUILD_DIR/tsan-shard-$i.log"
  fi
done
[ $status -eq 0 ] && echo "tsan: clean"
exit $status
