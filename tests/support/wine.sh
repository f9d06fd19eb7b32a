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

# Runs COMMAND at each scaling a user may choose besides 100 %: 125, 150 and 200 %, the screen's
# DPI in the prefix (120, 144, 192), read by Wine when it starts; SORAHEMI_SCALE names the
# scaling. The prefix is at 96 DPI again afterwards, whatever COMMAND did.
wine_at_scalings() {
  local dpi status=0
  for dpi in 120 144 192; do
    wine_set_dpi "$dpi"
    SORAHEMI_SCALE="$(awk -v dpi="$dpi" 'BEGIN { print dpi / 96 }')" "$@" || status=1
  done
  wine_set_dpi 96
  return "$status"
}

wine_set_dpi() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  wine_start_server
}
