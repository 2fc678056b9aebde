#!/usr/bin/env python3
"""Lays out beside the built runtime what it carries onto a CD.

    tools/bundle-runtime.py --folder <runtime's folder> --program orvanta
        --plugin <file>... --loads <file>... --qt-plugins <folder> --qt-kind <kind[/file]>...
        --system-list <file> --fonts <package>... --sound-font <file>
        --translation <file> --stamp <file>

Into <folder>/linux/ go the libraries that the program, its plug-ins, the
libraries it loads by name (--loads), and the Qt plug-ins it uses need, each
found from the files' own ELF dependencies as the system resolves them here,
less the libraries of the system list; the Qt plug-ins; the fonts of the
font packages; the sound font; Qt's translation; and the Debian copyright
file of every package that owns something carried, in linux/licenses/.

The program itself must find linux/lib through its own search path
($ORIGIN/linux/lib, built in by CMake); the carried files keep no search
path of their own, so every library they need is looked up there first.
Nothing carried keeps debug information. The size is printed at the end.
"""
import argparse
import fnmatch
import os
import re
import shutil
import subprocess
import sys
import tempfile

CARRIED = "linux"
# ICU's data: of its locales, those the programs speak (root is the fallback
# of all); of the rest, what Qt asks ICU for: sorting, time zones and the
# locales' own data. Qt draws no text boundaries, transliterates nothing,
# names no characters, currencies, languages, regions or units, and converts
# no legacy encoding through ICU (the programs convert Windows-1250
# themselves): that is nineteen twentieths of it.
ICU_LOCALES = ("root", "en", "pl")
ICU_UNUSED_TREES = ("brkitr", "translit", "curr", "lang", "region", "unit", "zone", "rbnf")
ICU_UNUSED_KINDS = (".cnv", ".dict", ".spp", ".cfu")
ICU_UNUSED_ITEMS = ("unames.icu",)


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


class Elf:
    """The dynamic section of an ELF file: what it needs and where it looks."""

    def __init__(self, path):
        self.path = path
        self.needed, self.search = [], []
        for line in run("readelf", "-dW", path).splitlines():
            field = re.search(r"\((NEEDED|RPATH|RUNPATH)\)\s+\S+ \S+: \[(.*)\]", line)
            if not field:
                continue
            if field.group(1) == "NEEDED":
                self.needed.append(field.group(2))
            else:
                origin = os.path.dirname(os.path.realpath(path))
                self.search += [p.replace("$ORIGIN", origin).replace("${ORIGIN}", origin)
                                for p in field.group(2).split(":") if p]


def system_cache():
    """The loader's cache here: library name -> file, for this machine's architecture."""
    found = {}
    for line in run("ldconfig", "-p").splitlines():
        entry = re.match(r"\s+(\S+) \((.*)\) => (\S+)", line)
        if entry and "x86-64" in entry.group(2):
            found.setdefault(entry.group(1), entry.group(3))
    return found


def read_system_list(path):
    patterns = []
    with open(path, encoding="utf-8") as listing:
        for line in listing:
            pattern = line.split("#", 1)[0].strip()
            if pattern:
                patterns.append(pattern)
    return patterns


class Bundle:
    def __init__(self, args):
        self.folder = os.path.abspath(args.folder)
        self.target = os.path.join(self.folder, CARRIED + ".new")
        self.system = read_system_list(args.system_list)
        self.cache = system_cache()
        self.carried = {}  # library name -> file it was copied from
        self.owners = set()  # files whose package's copyright goes along
        self.left_out = set()

    def is_system(self, name):
        return any(fnmatch.fnmatch(name, pattern) for pattern in self.system)

    def resolve(self, name, elf):
        """The file the loader takes for name here; an earlier bundle does not count."""
        carried = os.path.join(self.folder, CARRIED) + os.sep
        for folder in elf.search:
            if (os.path.realpath(folder) + os.sep).startswith(carried):
                continue
            candidate = os.path.join(folder, name)
            if os.path.isfile(candidate):
                return candidate
        if name in self.cache:
            return self.cache[name]
        for folder in ("/lib/x86_64-linux-gnu", "/usr/lib/x86_64-linux-gnu", "/lib", "/usr/lib"):
            if os.path.isfile(os.path.join(folder, name)):
                return os.path.join(folder, name)
        sys.exit(f"{elf.path} needs {name}, which is not found")

    def walk(self, path):
        """Carries every library path needs, and what those need in turn."""
        pending = [path]
        while pending:
            elf = Elf(pending.pop())
            for name in elf.needed:
                if self.is_system(name):
                    self.left_out.add(name)
                    continue
                if name in self.carried:
                    continue
                source = self.resolve(name, elf)
                self.carried[name] = source
                self.copy(source, os.path.join("lib", name))
                pending.append(source)

    def copy(self, source, relative):
        target = os.path.join(self.target, relative)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        if re.fullmatch(r"libicudata\.so\.\d+", os.path.basename(relative)):
            trim_icu_data(os.path.realpath(source), target)
        else:
            shutil.copyfile(os.path.realpath(source), target)
        os.chmod(target, 0o644)
        self.owners.add(os.path.realpath(source))
        return target

    def carry_library(self, path):
        """A library loaded by name (dlopen), with what it needs."""
        name = os.path.basename(path)
        if name not in self.carried:
            self.carried[name] = path
            self.copy(path, os.path.join("lib", name))
        self.walk(path)

    def carry_qt_plugins(self, root, kinds):
        for kind in kinds:
            folder, _, only = kind.partition("/")
            source = os.path.join(root, folder)
            if not os.path.isdir(source):
                sys.exit(f"no Qt plug-ins in {source}")
            for name in sorted(os.listdir(source)):
                if only and not fnmatch.fnmatch(name, only):
                    continue
                self.copy(os.path.join(source, name), os.path.join("plugins", folder, name))
                self.walk(os.path.join(source, name))

    def carry_fonts(self, packages):
        for package in packages:
            for path in run("dpkg", "-L", package).splitlines():
                if path.lower().endswith((".ttf", ".otf")) and os.path.isfile(path):
                    self.copy(path, os.path.join("fonts", os.path.basename(path)))

    def carry_sound_font(self, path):
        """The General MIDI sound font, its samples compressed (SF3: a third of the size)."""
        name = os.path.splitext(os.path.basename(path))[0] + ".sf3"
        target = os.path.join(self.target, "sounds", name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        run("sf3convert", "-z", path, target)
        self.owners.add(os.path.realpath(path))

    def finish_elf_files(self):
        """No search path of their own and no debug information."""
        for folder, _, names in os.walk(self.target):
            for name in names:
                path = os.path.join(folder, name)
                with open(path, "rb") as file:
                    if file.read(4) != b"\x7fELF":
                        continue
                if Elf(path).search:
                    run("patchelf", "--remove-rpath", path)
                if ".debug_" in run("readelf", "-SW", path):
                    run("strip", "--strip-debug", path)

    def carry_licenses(self):
        """Each owning package's copyright file, and the common licences they name."""
        folder = os.path.join(self.target, "licenses")
        os.makedirs(folder, exist_ok=True)
        packages = owning_packages(sorted(self.owners))
        common = set()
        for package in sorted(packages):
            copyright_file = f"/usr/share/doc/{package}/copyright"
            if not os.path.isfile(copyright_file):
                sys.exit(f"package {package} has no copyright file")
            shutil.copyfile(copyright_file, os.path.join(folder, package + ".copyright"))
            with open(copyright_file, encoding="utf-8", errors="replace") as text:
                common.update(re.findall(r"/usr/share/common-licenses/([\w.+-]+)", text.read()))
        for name in sorted(common):
            source = os.path.join("/usr/share/common-licenses", name.rstrip("."))
            if os.path.isfile(source):
                shutil.copyfile(source, os.path.join(folder, "common-" + name.rstrip(".")))
        return packages

    def replace_old(self):
        old = os.path.join(self.folder, CARRIED)
        if os.path.isdir(old):
            shutil.rmtree(old)
        os.rename(self.target, old)


def icu_data_blob(library):
    """The name and bytes of the data ICU's data library holds."""
    symbols = run("readelf", "-sW", library)
    symbol = re.search(r"\s([0-9a-f]+)\s+(0x[0-9a-f]+|\d+)\s+OBJECT\s+GLOBAL\s+\S+\s+(\d+)\s+(icudt\d+_dat)$",
                       symbols, re.M)
    if not symbol:
        sys.exit(f"no ICU data in {library}")
    address, size, section, name = symbol.groups()
    sections = run("readelf", "-SW", library)
    header = re.search(r"\[\s*%s\]\s+\S+\s+\S+\s+([0-9a-f]+)\s+([0-9a-f]+)" % section, sections)
    offset = int(address, 16) - int(header.group(1), 16) + int(header.group(2), 16)
    with open(library, "rb") as file:
        file.seek(offset)
        return name, file.read(int(size, 0))


def trim_icu_data(library, target):
    """ICU's data library with only the data the programs use."""
    name, blob = icu_data_blob(library)
    locale = re.compile(r"^([a-z]{2,3}|root)(_[A-Za-z0-9_]*)?\.res$")
    with tempfile.TemporaryDirectory() as work:
        # icupkg wants the package's own file name: icudt72l.dat for icudt72_dat.
        package = name[: -len("_dat")] + "l.dat"
        os.makedirs(os.path.join(work, "trimmed"))
        whole, trimmed = os.path.join(work, package), os.path.join(work, "trimmed", package)
        with open(whole, "wb") as file:
            file.write(blob)
        unused = []
        for item in run("icupkg", "-l", whole).split():
            tree, _, base = item.rpartition("/")
            spoken = locale.match(base)
            if (tree in ICU_UNUSED_TREES or base.endswith(ICU_UNUSED_KINDS) or item in ICU_UNUSED_ITEMS
                    or (spoken and spoken.group(1) not in ICU_LOCALES)):
                unused.append(item)
        listing = os.path.join(work, "unused.txt")
        with open(listing, "w", encoding="utf-8") as file:
            file.write("\n".join(unused) + "\n")
        run("icupkg", "-r", listing, whole, trimmed)
        assembly = os.path.join(work, "data.S")
        with open(assembly, "w", encoding="utf-8") as file:
            file.write(f'''.section .rodata
.globl {name}
.type {name},@object
.balign 16
{name}:
.incbin "{trimmed}"
.size {name}, .-{name}
.section .note.GNU-stack,"",@progbits
''')
        soname = os.path.basename(target)
        run("cc", "-shared", "-nostdlib", f"-Wl,-soname,{soname}", "-o", target, assembly)


def owning_packages(paths):
    """The Debian packages the files came from (merged /usr paths tried both ways)."""
    packages, missing = set(), []
    for path in paths:
        candidates = {path}
        if path.startswith("/usr/lib/"):
            candidates.add(path[4:])
        elif path.startswith("/lib/"):
            candidates.add("/usr" + path)
        answer = subprocess.run(["dpkg", "-S"] + sorted(candidates), capture_output=True, text=True)
        owners = [line.split(":", 1)[0].split(",")[0].strip() for line in answer.stdout.splitlines()]
        if owners:
            packages.add(owners[0])
        else:
            missing.append(path)
    if missing:
        sys.exit("no Debian package owns " + " ".join(missing))
    return packages


def size_of(paths):
    total = 0
    for path in paths:
        if os.path.isdir(path):
            for folder, _, names in os.walk(path):
                total += sum(os.path.getsize(os.path.join(folder, n)) for n in names)
        else:
            total += os.path.getsize(path)
    return total


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--folder", required=True)
    parser.add_argument("--program", required=True)
    parser.add_argument("--plugin", nargs="*", default=[])
    parser.add_argument("--loads", nargs="*", default=[])
    parser.add_argument("--qt-plugins", required=True)
    parser.add_argument("--qt-kind", nargs="*", default=[])
    parser.add_argument("--system-list", required=True)
    parser.add_argument("--fonts", nargs="*", default=[])
    parser.add_argument("--sound-font")
    parser.add_argument("--translation", nargs="*", default=[])
    parser.add_argument("--stamp", required=True)
    args = parser.parse_args()

    bundle = Bundle(args)
    if os.path.isdir(bundle.target):
        shutil.rmtree(bundle.target)
    os.makedirs(bundle.target)
    program = os.path.join(bundle.folder, args.program)
    bundle.walk(program)
    for plugin in args.plugin:
        bundle.walk(plugin)
    for library in args.loads:
        bundle.carry_library(library)
    bundle.carry_qt_plugins(args.qt_plugins, args.qt_kind)
    bundle.carry_fonts(args.fonts)
    if args.sound_font:
        bundle.carry_sound_font(args.sound_font)
    for translation in args.translation:
        bundle.copy(translation, os.path.join("translations", os.path.basename(translation)))
    bundle.finish_elf_files()
    packages = bundle.carry_licenses()
    bundle.replace_old()

    plugins = [p for p in args.plugin if os.path.dirname(os.path.abspath(p)) == bundle.folder]
    carried = os.path.join(bundle.folder, CARRIED)
    total = size_of([program, carried] + plugins)
    print(f"runtime for the CD: {total / 1e6:.1f} MB ({args.program} and {len(plugins)} plug-ins "
          f"{size_of([program] + plugins) / 1e6:.1f} MB, {len(bundle.carried)} libraries, "
          f"{len(packages)} packages' licences in {CARRIED}/licenses); "
          f"left to the machine: {' '.join(sorted(bundle.left_out))}")
    with open(args.stamp, "w", encoding="utf-8") as stamp:
        stamp.write(f"{total}\n")


if __name__ == "__main__":
    main()
