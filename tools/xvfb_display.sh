# Sourced: start_xvfb DIR starts a private Xvfb on the first free display number, exports DISPLAY
# for it and sets xvfb_pid (the caller stops it). Returns non-zero when Xvfb is missing or fails.
start_xvfb() {
  command -v Xvfb >/dev/null 2>&1 || return 1
  Xvfb -displayfd 3 -screen 0 720x1280x24 -nolisten tcp 3>"$1/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$1/display" ] && break; sleep 0.05; done
  [ -s "$1/display" ] || return 1
  export DISPLAY=":$(cat "$1/display")"
}
