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
            parts = line.split()
            if len(parts) >= 4 and parts[0] == "deb" and "debian" in line:
                options = ""
                rest = parts[1:]
                if rest[0].startswith("["):
                    end = next(i for i, p in enumerate(rest) if p.endswith("]"))
                    options = " ".join(rest[: end + 1])
                    rest = rest[end + 1:]
                out.append(("deb-src %s %s" % (options, " ".join(rest))).replace("  ", " "))
    if not out:
        sys.exit("no Debian package entries to derive source entries from")
    # One-line entries cannot sit in a .sources file: turn them into stanzas.
    result = []
    for o in out:
        if o.startswith("deb-src "):
            p = o.split()[1:]
            if p[0].startswith("["):
                p = p[p.index(next(x for x in p if x.endswith("]"))) + 1:]
            result.append("Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s" % (p[0], p[1], " ".join(p[2:])))
        else:
            result.append(o)
    print("\n\n".join(result))


if __name__ == "__main__":
    main()
