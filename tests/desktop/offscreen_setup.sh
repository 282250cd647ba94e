# Sourced by the desktop tests that run on SDL's offscreen driver: a work folder removed on exit,
# a private runtime folder, the leak checker's suppressions, and fail() naming the test.
# usage: . tests/desktop/offscreen_setup.sh TEST_NAME   (from the repository's root)
test_name=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/xdg"
chmod 700 "$work/xdg"
export LSAN_OPTIONS="suppressions=$PWD/tests/desktop/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
fail() {
  echo "$test_name: $*"
  exit 1
}
