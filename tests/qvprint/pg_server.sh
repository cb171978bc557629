#!/usr/bin/env bash
# Starts or stops a throw-away PostgreSQL server on loopback for the store
# tests: pg_server.sh start|stop INFO_FILE.
#
# start writes INFO_FILE with the server's port and folder. When the server
# cannot start (no PostgreSQL installed, no postgres user), it writes the
# reason to INFO_FILE.reason and fails, so the tests on the server are not
# run and the run shows why; scripts/setup.sh installs the server.
set -u
cmd=${1:-}
info=${2:-}
if [ -z "$cmd" ] || [ -z "$info" ]; then
  echo "usage: $0 start|stop INFO_FILE" >&2
  exit 2
fi

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
case $info in /*) ;; *) info=$PWD/$info ;; esac
# The postgres user may not enter the build folder (a root's home in CI).
cd /

# initdb and the server refuse to run as root: run them as postgres then.
as_pg() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

give_up() {
  echo "$1" > "$info.reason"
  echo "PostgreSQL not started: $1" >&2
  exit 1
}

case $cmd in
start)
  rm -f "$info" "$info.reason"
  mkdir -p "$(dirname "$info")"
  [ -n "$bindir" ] && [ -x "$bindir/initdb" ] || give_up "PostgreSQL server programs not installed"
  if [ "$(id -u)" -eq 0 ] && ! id postgres >/dev/null 2>&1; then
    give_up "running as root and there is no postgres user"
  fi
  dir=$(mktemp -d /tmp/qvp-pg.XXXXXX)
  chmod 700 "$dir"
  if [ "$(id -u)" -eq 0 ]; then chown postgres: "$dir"; fi
  if ! as_pg "$bindir/initdb" -D "$dir/data" -U postgres -E UTF8 --locale=C.UTF-8 -A trust \
      > "$dir/initdb.log" 2>&1; then
    reason="initdb failed: $(tail -n 3 "$dir/initdb.log" | tr '\n' ' ')"
    rm -rf "$dir"
    give_up "$reason"
  fi
  started=""
  for _ in $(seq 1 20); do
    port=$((20000 + RANDOM % 30000))
    if as_pg "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 \
        -o "-c listen_addresses=127.0.0.1 -p $port -k $dir -c fsync=off" start > /dev/null 2>&1; then
      started=$port
      break
    fi
  done
  if [ -z "$started" ]; then
    reason="pg_ctl start failed: $(tail -n 3 "$dir/server.log" 2>/dev/null | tr '\n' ' ')"
    rm -rf "$dir"
    give_up "$reason"
  fi
  printf 'port=%s\ndir=%s\n' "$started" "$dir" > "$info"
  echo "PostgreSQL started on 127.0.0.1:$started"
  ;;
stop)
  if [ -f "$info" ]; then
    dir=$(sed -n 's/^dir=//p' "$info")
    if [ -n "$dir" ] && [ -d "$dir" ]; then
      as_pg "$bindir/pg_ctl" -D "$dir/data" -m fast -w stop > /dev/null 2>&1
      rm -rf "$dir"
    fi
    rm -f "$info"
  fi
  rm -f "$info.reason"
  echo "PostgreSQL stopped"
  ;;
*)
  echo "usage: $0 start|stop INFO_FILE" >&2
  exit 2
  ;;
esac
