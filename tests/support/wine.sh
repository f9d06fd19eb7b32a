# Sourced where programs run under Wine, in the caller's WINEPREFIX.
#
# Starts a Wine server of its own, which stays until it is ended (wineserver -k), and Wine's
# services with it, on the current display. A server that ends with its last program can be
# ending as the next program connects, which then fails to start; the services, started by the
# first program, keep that program's output open for as long as they run (a test harness reading
# it would wait for them), and Wine's desktop among them keeps the display it was started on.
wine_start_server() {
  wineserver -k 2>/dev/null || true
  wineserver -p
  wine cmd /c exit </dev/null >/dev/null 2>&1
}

# Makes the caller's WINEPREFIX, once, before any program runs in it: Wine's first start builds
# it, which takes longer than a test or its discovery may wait.
wine_make_prefix() {
  [ -f "$WINEPREFIX/system.reg" ] && return 0
  echo "Making the Wine prefix $WINEPREFIX"
  timeout 600 wineboot --init </dev/null >/dev/null 2>&1
  timeout 600 wineserver -w
}
