#!/bin/sh
# Runs a host beside a stand-in platform of its own:
#   with_standin.sh DEVSERVER COMMAND [ARGUMENT...]
# starts the stand-in program DEVSERVER on a free loopback port, runs COMMAND with the
# stand-in's address ("http://127.0.0.1:PORT") as its first argument, then stops the stand-in
# and prints the requests it served, each line beginning with "devserver:". Exits with
# COMMAND's exit code.
set -u
devserver=$1
shift
log=$(mktemp)
"$devserver" --port 0 2>"$log" &
pid=$!
stop() {
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    cat "$log"
    rm -f "$log"
}
trap stop EXIT
url=
tries=0
while [ -z "$url" ]; do
    url=$(sed -n 's/^devserver: listening on //p' "$log")
    if [ -z "$url" ]; then
        if ! kill -0 "$pid" 2>/dev/null || [ "$tries" -ge 300 ]; then
            echo "with_standin.sh: the stand-in did not start" >&2
            exit 1
        fi
        tries=$((tries + 1))
        sleep 0.1
    fi
done
command=$1
shift
"$command" "$url" "$@"
