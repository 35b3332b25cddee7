#!/usr/bin/env python3
"""Prints source entries for the machine's Debian package entries, in the deb822 format.

apt-get source needs deb-src entries, which a fresh machine often lacks. They are derived from
the entries already configured, so no mirror is named here: every stanza signed by Debian's
archive key (or naming a Debian suite) is printed again with the source type.
"""
import glob
import re
import sys


def stanzas(text):
    return [s for s in re.split(r"\n\s*\n", text) if s.strip()]


def field(stanza, name):
    m = re.search(r"^%s:\s*(.*)$" % name, stanza, re.M | re.I)
    return m.group(1).strip() if m else ""


def main():
    out = []
    for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
        if path.endswith("vortrel-deb-src.sources"):
            continue
        for s in stanzas(open(path).read()):
            if field(s, "Enabled").lower() == "no" or "deb" not in field(s, "Types").split():
                continue
            if "debian-archive-keyring" not in field(s, "Signed-By") and "debian" not in field(s, "URIs"):
                continue
            lines = [l for l in s.splitlines() if l.strip() and not l.lstrip().startswith("#")]
            lines = ["Types: deb-src" if l.lower().startswith("types:") else l for l in lines]
            out.append("\n".join(lines))
    for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
        try:
            text = open(path).read()
        except OSError:
            continue
        for line in text.splitlines():
            parts = line.split("#")[0].split()
            if len(parts) < 4 or parts[0] != "deb" or "debian" not in line:
                continue
            rest = parts[1:]
            signed = ""
            if rest[0].startswith("["):
                end = next(i for i, p in enumerate(rest) if p.endswith("]"))
                for option in " ".join(rest[: end + 1]).strip("[]").split():
                    if option.startswith("signed-by="):
                        signed = "\nSigned-By: " + option.split("=", 1)[1]
                rest = rest[end + 1:]
            out.append("Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s%s" % (rest[0], rest[1], " ".join(rest[2:]), signed))
    if not out:
        sys.exit("no Debian package entries to derive source entries from")
    print("\n\n".join(out))


if __name__ == "__main__":
    main()
