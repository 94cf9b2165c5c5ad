#!/usr/bin/env bash
# A print service of the test run's own: a cupsd on a private socket with a cups-pdf queue that,
# like many office printers, fits every page to its paper and keeps margins by default; beside it
# a queue that rejects jobs and one that is stopped, as a printer taken out of service is, and one
# that takes jobs from another user only.
#
#   printservice.sh start DIR   starts it; prints the lines to export (CUPS_SERVER, QUORVIN_CUPS_QUEUE,
#                               QUORVIN_CUPS_REJECTING, QUORVIN_CUPS_STOPPED, QUORVIN_CUPS_FORBIDDEN)
#   printservice.sh stop DIR    stops it and removes DIR
# Needs root (cups-pdf's backend runs only as root); without it, start says why and fails.
set -euo pipefail

queue=quorvin-fit
rejecting=quorvin-rejecting
stopped=quorvin-stopped
forbidden=quorvin-forbidden
cmd=${1:-}
dir=${2:-}
[ -n "$cmd" ] && [ -n "$dir" ] || { echo "usage: $0 start|stop DIR" >&2; exit 2; }

case "$cmd" in
start)
  if [ "$(id -u)" -ne 0 ]; then
    echo "no print service: cupsd with the cups-pdf backend needs root" >&2
    exit 1
  fi
  command -v cupsd >/dev/null && [ -x /usr/lib/cups/backend/cups-pdf ] || {
    echo "no print service: cups or printer-driver-cups-pdf is not installed" >&2
    exit 1
  }
  mkdir -p "$dir"/{etc,spool,cache,state,log}
  chmod 755 "$dir"
  cat > "$dir/etc/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel info
WebInterface No
Browsing Off
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
  cat > "$dir/etc/cups-files.conf" <<CONF
ServerRoot $dir/etc
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
SystemGroup root
CONF
  cupsd -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf"
  export CUPS_SERVER=$dir/cups.sock
  for _ in $(seq 50); do lpstat -r >/dev/null 2>&1 && break; sleep 0.1; done
  lpstat -r >/dev/null 2>&1 || { echo "no print service: cupsd did not start (see $dir/log/error_log)" >&2; exit 1; }
  lpadmin -p "$queue" -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd \
    -o print-scaling-default=fit -o fit-to-page-default=true \
    -o page-left-default=18 -o page-right-default=18 -o page-top-default=18 -o page-bottom-default=18 \
    2> >(grep -v 'Printer drivers are deprecated' >&2)
  for q in "$rejecting" "$stopped" "$forbidden"; do
    lpadmin -p "$q" -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd \
      2> >(grep -v 'Printer drivers are deprecated' >&2)
  done
  cupsreject -r "Out of check stock" "$rejecting"
  cupsdisable -r "Paper jam" "$stopped"
  lpadmin -p "$forbidden" -u allow:nobody
  echo "CUPS_SERVER=$dir/cups.sock"
  echo "QUORVIN_CUPS_QUEUE=$queue"
  echo "QUORVIN_CUPS_REJECTING=$rejecting"
  echo "QUORVIN_CUPS_STOPPED=$stopped"
  echo "QUORVIN_CUPS_FORBIDDEN=$forbidden"
  ;;
stop)
  pkill -f "cupsd -[cC] $dir/etc/cupsd.conf" || true
  # cupsd still writes its cache while it stops: removing the folder before it is gone fails.
  for _ in $(seq 100); do pgrep -f "cupsd -[cC] $dir/etc/cupsd.conf" >/dev/null || break; sleep 0.1; done
  rm -rf "$dir"
  ;;
*)
  echo "usage: $0 start|stop DIR" >&2
  exit 2
  ;;
esac
