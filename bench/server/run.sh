#!/usr/bin/env bash
# Load benchmark of offboard-server on loopback with wrk and mix.lua:
# one server process on SQLite, one on PostgreSQL, then 1, 2 and 4
# processes on one PostgreSQL. Each server process is pinned to one CPU
# core (taskset), so requests per second are per server core; wrk runs on
# the last four cores and PostgreSQL on the ones between, so neither takes
# a server's core. Prints wrk's numbers, the machine's load before and after
# (other work on a server's core shows in its figures) and a summary.
#
#   bench/server/run.sh [BUILD_DIR] [SECONDS]     (default: build, 10)
#   OFFBOARD_BENCH_CONNECTIONS=N                  connections a server (default 32)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build}"
seconds="${2:-10}"
connections="${OFFBOARD_BENCH_CONNECTIONS:-32}"  # per server process
server="$build/src/app/offboard-server/offboard-server"
pgbin=/usr/lib/postgresql/15/bin
cores=$(nproc)
[ -x "$server" ] || { echo "build offboard-server first ($server)"; exit 1; }
command -v wrk >/dev/null || { echo "wrk is missing (scripts/setup.sh installs it)"; exit 1; }
[ "$cores" -ge 6 ] || echo "note: only $cores cores; server, database and wrk share them"

work="$(mktemp -d /tmp/offboard-bench-XXXXXX)"
pids=()
cleanup() {
  for pid in "${pids[@]:-}"; do [ -n "$pid" ] && kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  if [ -f "$work/pg/PG_VERSION" ]; then as_owner "$pgbin/pg_ctl -D $work/pg -m fast -w stop" >/dev/null 2>&1 || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- sh -c "$1"; else sh -c "$1"; fi
}

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }

wait_listening() {  # log file -> port
  for _ in $(seq 1 500); do
    port=$(grep -o '"address":"127.0.0.1:[0-9]*"' "$1" 2>/dev/null | grep -o '[0-9]*"$' | tr -d '"' || true)
    [ -n "$port" ] && { echo "$port"; return 0; }
    sleep 0.02
  done
  echo "the server did not start: $(cat "$1")" >&2
  return 1
}

start_server() {  # core db name: sets $port, appends the pid to pids
  taskset -c "$1" "$server" --listen 127.0.0.1:0 --data-dir "$work/data" --db "$2" --threads 64 \
    --no-request-log >/dev/null 2>"$work/$3.log" &
  pids+=($!)
  port=$(wait_listening "$work/$3.log")
}

make_tickets() {  # port players file
  python3 - "$1" "$2" "$3" <<'PY'
import http.client, json, sys
port, count, out = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
c = http.client.HTTPConnection("127.0.0.1", port)
with open(out, "w") as f:
    for i in range(count):
        c.request("POST", "/v1/LoginWithCustomId", json.dumps({"CustomId": f"bench-{i}", "CreateAccount": True}))
        f.write(f"bench-{i} {json.loads(c.getresponse().read())['SessionTicket']}\n")
PY
}

load() {  # port connections wrkcores label
  OFFBOARD_BENCH_TICKETS="$work/tickets" taskset -c "$3" wrk -t2 -c"$2" -d"${seconds}s" --latency \
    -s "$root/bench/server/mix.lua" "http://127.0.0.1:$1" > "$work/$4.wrk"
}

summary() {  # label servercores
  local file="$work/$1.wrk"
  local rps p50 p99
  rps=$(awk '/Requests\/sec/ {print $2}' "$file")
  p50=$(awk '$1=="50%" {print $2}' "$file")
  p99=$(awk '$1=="99%" {print $2}' "$file")
  printf "%-28s %10.0f req/s  %8.0f req/s per server core  p50 %-8s p99 %-8s %s\n" "$1" "$rps" \
    "$(awk -v r="$rps" -v c="$2" 'BEGIN {print r / c}')" "$p50" "$p99" "$(grep non-200 "$file")"
}

mkdir -p "$work/data"
wrkcores="$((cores - 4))-$((cores - 1))"
pgcores="4-$((cores - 5))"
[ "$cores" -ge 9 ] || pgcores="0-$((cores - 1))"
echo "== offboard-server, $cores cores; each run ${seconds}s, $connections connections a server; servers from core 0, wrk on $wrkcores, PostgreSQL on $pgcores"
echo "load before: $(uptime)"

# One process on SQLite.
start_server 0 "$work/data/bench.sqlite" sqlite
make_tickets "$port" 1000 "$work/tickets"
load "$port" "$connections" "$wrkcores" sqlite
kill "${pids[-1]}"; wait "${pids[-1]}" || true; unset 'pids[-1]'
cat "$work/sqlite.wrk"

# PostgreSQL on its own cores.
mkdir -p "$work/pg"
[ "$(id -u)" -eq 0 ] && chown postgres "$work" "$work/pg"
as_owner "$pgbin/initdb -D $work/pg -U offboard --auth=trust -E UTF8 --locale=C >/dev/null"
pgport=$(free_port)
as_owner "taskset -c $pgcores $pgbin/pg_ctl -D $work/pg -w -l $work/pg.log -o \"-p $pgport -k $work -c listen_addresses=127.0.0.1 -c max_connections=400 -c shared_buffers=256MB -c synchronous_commit=on\" start" >/dev/null
as_owner "$pgbin/createdb -h 127.0.0.1 -p $pgport -U offboard bench"
db="postgresql://offboard@127.0.0.1:$pgport/bench"

results=()
for processes in 1 2 4; do
  ports=()
  for ((i = 0; i < processes; i++)); do
    start_server "$i" "$db" "pg$processes-$i"
    ports+=("$port")
  done
  [ "$processes" -eq 1 ] && make_tickets "${ports[0]}" 1000 "$work/tickets"
  loads=()
  for ((i = 0; i < processes; i++)); do
    load "${ports[$i]}" "$connections" "$wrkcores" "pg$processes-$i" &
    loads+=($!)
  done
  wait "${loads[@]}"
  for pid in "${pids[@]}"; do kill "$pid"; wait "$pid" || true; done
  pids=()
  [ "$processes" -eq 1 ] && cat "$work/pg1-0.wrk"
  total=0
  for ((i = 0; i < processes; i++)); do
    total=$(awk -v t="$total" '/Requests\/sec/ {print t + $2}' "$work/pg$processes-$i.wrk")
  done
  results+=("$(printf "postgresql, %d process(es)   %10.0f req/s in all, %8.0f per server core" "$processes" "$total" "$(awk -v t="$total" -v p="$processes" 'BEGIN {print t / p}')")")
done

echo "load after: $(uptime)"
echo "== summary"
summary sqlite 1
summary pg1-0 1
printf "%s\n" "${results[@]}"
