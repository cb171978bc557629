#!/usr/bin/env bash
# Starts or stops a private CUPS scheduler with one cups-pdf queue for the
# printing tests: cups_server.sh start|stop INFO_FILE.
#
# The scheduler is our own: its configuration and logs are in the folder of
# INFO_FILE (the build tree), its spool, state and socket in a folder of its
# own under /tmp (the filters run as the user lp, who may not enter a root's
# home where the build tree of CI lies). It listens on that socket only; the
# system's CUPS configuration and any scheduler already running are left
# alone. The tests reach it by setting CUPS_SERVER to the socket.
#
# cups-pdf reads its settings from /etc/cups only: cups-pdf.conf, or
# cups-pdf-NAME.conf for a queue whose device is cups-pdf:/NAME. The queue
# gets such a file under a name of its own (qvptest-…), so its PDF files go
# into the build tree and no other queue is affected; stop removes the file.
#
# start writes INFO_FILE: server= (the socket), queue= (the default
# printer), other= (a second printer on the same device), out= (where the
# printed PDF files appear). When the scheduler cannot be started (not root,
# packages missing) it writes reason= instead and succeeds, so that the tests
# skip with the reason; scripts/setup.sh installs the packages.
set -u
cmd=${1:-}
info=${2:-}
if [ -z "$cmd" ] || [ -z "$info" ]; then
  echo "usage: $0 start|stop INFO_FILE" >&2
  exit 2
fi
case $info in /*) ;; *) info=$PWD/$info ;; esac
base=$(dirname "$info")
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd

give_up() {
  printf 'reason=%s\n' "$1" > "$info"
  echo "CUPS not started: $1"
  exit 0
}

stop_server() {
  [ -f "$info" ] || return 0
  local pid dir queue
  pid=$(sed -n 's/^pid=//p' "$info")
  dir=$(sed -n 's/^dir=//p' "$info")
  queue=$(sed -n 's/^queue=//p' "$info")
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    for _ in $(seq 1 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
  fi
  case $queue in qvptest-*) rm -f "/etc/cups/cups-pdf-$queue.conf" ;; esac
  case $dir in /tmp/qvp-cups.*) rm -rf "$dir" ;; esac
  rm -f "$info"
}

case $cmd in
start)
  stop_server
  mkdir -p "$base"
  [ "$(id -u)" -eq 0 ] || give_up "the scheduler and the cups-pdf backend need root"
  for program in /usr/sbin/cupsd /usr/sbin/lpadmin /usr/bin/lpstat /usr/lib/cups/backend/cups-pdf; do
    [ -x "$program" ] || give_up "$program is missing (packages cups, cups-client, printer-driver-cups-pdf)"
  done
  [ -f "$ppd" ] || give_up "$ppd is missing (package printer-driver-cups-pdf)"
  id lp > /dev/null 2>&1 || give_up "there is no user lp"

  dir=$(mktemp -d /tmp/qvp-cups.XXXXXX)
  chmod 755 "$dir"
  mkdir -p "$dir/root" "$dir/spool" "$dir/tmp" "$dir/cache" "$dir/state" "$dir/cups-pdf"
  # The filters, run as lp, keep their temporary files here.
  chgrp lp "$dir/tmp" && chmod 1770 "$dir/tmp"
  queue=qvptest-$(basename "$dir" | cut -d. -f2 | tr 'A-Z' 'a-z')
  out=$base/out
  logs=$base/log
  rm -rf "$out" "$logs"
  mkdir -p "$out" "$logs"
  socket=$dir/cups.sock

  cat > "$base/cups-files.conf" <<CONF
ServerRoot $dir/root
RequestRoot $dir/spool
TempDir $dir/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $logs/access_log
ErrorLog $logs/error_log
PageLog $logs/page_log
SystemGroup root
User lp
Group lp
CONF
  cat > "$base/cupsd.conf" <<CONF
LogLevel info
Listen $socket
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  cat > "/etc/cups/cups-pdf-$queue.conf" <<CONF
Out $out
AnonDirName $out
Spool $dir/cups-pdf
Log $logs
LogType 3
CONF

  printf 'reason=the scheduler did not start (see %s)\ndir=%s\nqueue=%s\n' \
    "$logs/error_log" "$dir" "$queue" > "$info"
  setsid /usr/sbin/cupsd -f -c "$base/cupsd.conf" -s "$base/cups-files.conf" \
    < /dev/null > "$logs/cupsd.out" 2>&1 &
  pid=$!
  printf 'pid=%s\n' "$pid" >> "$info"
  export CUPS_SERVER=$socket
  running=""
  for _ in $(seq 1 100); do
    if [ -S "$socket" ] && lpstat -r > /dev/null 2>&1; then
      running=yes
      break
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$running" ]; then
    reason="the scheduler did not start: $(tail -n 3 "$logs/error_log" "$logs/cupsd.out" 2>/dev/null | tr '\n' ' ')"
    stop_server
    give_up "$reason"
  fi
  # The PDF of a job becomes PostScript for cups-pdf; pdftocairo keeps the
  # characters of the text (the default renderer loses them).
  if ! lpadmin -p "$queue" -E -v "cups-pdf:/$queue" -P "$ppd" -o pdftops-renderer-default=pdftocairo > "$logs/lpadmin.out" 2>&1 ||
      ! lpadmin -p "$queue-b" -E -v "cups-pdf:/$queue" -P "$ppd" -o pdftops-renderer-default=pdftocairo \
        >> "$logs/lpadmin.out" 2>&1 ||
      ! lpadmin -d "$queue" >> "$logs/lpadmin.out" 2>&1; then
    reason="lpadmin failed: $(tr '\n' ' ' < "$logs/lpadmin.out")"
    stop_server
    give_up "$reason"
  fi
  printf 'server=%s\nqueue=%s\nother=%s\nout=%s\ndir=%s\npid=%s\n' \
    "$socket" "$queue" "$queue-b" "$out" "$dir" "$pid" > "$info"
  echo "CUPS started on $socket with the queue $queue printing into $out"
  ;;
stop)
  stop_server
  echo "CUPS stopped"
  ;;
*)
  echo "usage: $0 start|stop INFO_FILE" >&2
  exit 2
  ;;
esac
