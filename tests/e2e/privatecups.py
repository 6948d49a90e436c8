"""The configuration of a print scheduler of a test's own: everything under one folder, a
socket of its own, open to every local client. Shared by the print tests."""

import os


def write_config(work, socket, scheduler_lines=()):
    """Writes work/etc/cupsd.conf and cups-files.conf; scheduler_lines go into cupsd.conf."""
    extra = "".join(line + "\n" for line in scheduler_lines)
    with open(os.path.join(work, "etc/cupsd.conf"), "w") as f:
        f.write(f"""Listen {socket}
{extra}WebInterface No
Browsing No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
""")
    with open(os.path.join(work, "etc/cups-files.conf"), "w") as f:
        f.write(f"""ServerRoot {work}/etc
ServerBin {work}/bin
RequestRoot {work}/spool
TempDir {work}/spool/tmp
CacheDir {work}/cache
StateDir {work}/state
ErrorLog {work}/log/error_log
AccessLog {work}/log/access_log
PageLog {work}/log/page_log
SystemGroup root
""")
