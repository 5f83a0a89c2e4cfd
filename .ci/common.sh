# Shared by the CI scripts (sourced): step headings and the manual page check.

step() { printf '\n==> %s\n' "$*"; }

# The warnings man and groff print while rendering a page; they still exit 0 on them.
man_warnings() { LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$1" 2>&1 >/dev/null; }
