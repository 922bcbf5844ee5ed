#!/bin/sh
# CI runs the README's test command: the indented line under "Build and run
# every test" must stand word for word as the last line of .ci/run.
root=$1
readme=$(awk '/^Build and run every test/ { found = 1; next } found && /^    / { sub(/^    /, ""); print; exit }' "$root/README.md")
ci=$(tail -n 1 "$root/.ci/run")
if [ -z "$readme" ] || [ "$readme" != "$ci" ]; then
  echo "README test command:  $readme" >&2
  echo ".ci/run last line:    $ci" >&2
  exit 1
fi
