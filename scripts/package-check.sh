#!/usr/bin/env bash
# Builds the Debian package and tries it the way a school uses it: installs it with apt-get;
# starts the program from its desktop entry's Exec line on a virtual screen as an ordinary user
# (nobody); signs a new learner up, takes a test and opens the guide from "Справка"; then
# reinstalls the package and upgrades it to a later version, and checks that the learner's result,
# a module and a test that a teacher added, and the teacher's settings are all still there. At the
# end the package is removed, and the test installation in /opt/orbikan with it. Run as root; it
# installs system-wide, so it is not part of CI.
#
#   scripts/package-check.sh [<build folder>]                 on this machine
#   scripts/package-check.sh --clean-root [<build folder>]    in a fresh minimal Debian 12 (debootstrap)
#
# The build folder is build-package by default; pictures of the screen after every step go to
# <build folder>/package-check. Needs Xvfb, xdotool, imagemagick, desktop-file-utils and appstream;
# with --clean-root, debootstrap and the network instead, and it installs those in the clean root.
# (--packages <folder> <pictures> checks the two packages of a folder without building: the clean
# root runs the check that way.)
set -euo pipefail
export LC_ALL=C.UTF-8   # window titles and typed names are Cyrillic
usage="usage: $0 [--clean-root] [<build folder>]"
top=$(cd "$(dirname "$0")/.." && pwd)
home=/opt/orbikan
entry=/usr/share/applications/ru.orbikan.Orbikan.desktop
className=7В
surname=Проверкина
password=24680
learnerFile=$home/Users/$className/$surname.ini

say() { printf '\n== %s\n' "$*"; }
installPackage() { DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$@" >/dev/null; }

# Deleted only once nothing of this machine is mounted in it any more.
removeCleanRoot() {
    local mount
    for mount in dev proc sys; do
        umount -R "$root/$mount" 2>/dev/null || true
        if mountpoint -q "$root/$mount"; then
            echo "$root/$mount is still mounted; $root is left in place" >&2
            return
        fi
    done
    rm -rf "$root"
}

# A minimal Debian 12 with nothing but the package and what it depends on: every library of the
# programs and of the Qt plugins they load must be found. Then the tools of the check join it, and
# the whole check runs in there.
checkInCleanRoot() {
    command -v debootstrap >/dev/null || { echo "debootstrap is missing" >&2; exit 1; }
    local status=0
    root=$(mktemp -d /var/tmp/orbikan-clean-root.XXXXXX)
    trap removeCleanRoot EXIT
    chmod 755 "$root"   # it is the root folder of everyone in there
    say "A minimal Debian 12 in $root"
    debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >/dev/null
    mount -t proc proc "$root/proc"
    mount -t sysfs sysfs "$root/sys"
    mount --rbind /dev "$root/dev"
    mount --make-rslave "$root/dev"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    mkdir "$root/check"
    cp "$package" "$later" "$0" "$root/check/"

    say "Installing the package there"
    chroot "$root" apt-get update -qq
    chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "/check/$(basename "$package")" >/dev/null
    local plugins=/usr/lib/x86_64-linux-gnu/qt6/plugins
    chroot "$root" ldd $home/ORBIKAN $home/stat $home/orbikan-tool $plugins/platforms/libqxcb.so \
        $plugins/iconengines/libqsvgicon.so $plugins/multimedia/libgstreamermediaplugin.so >"$root/check/ldd.txt"
    if grep 'not found' "$root/check/ldd.txt"; then
        echo "FAILED: libraries missing in a clean Debian 12" >&2
        exit 1
    fi
    echo "every library of the programs and of the Qt plugins is there"
    chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq orbikan >/dev/null
    chroot "$root" rm -rf $home
    chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        xvfb xauth xdotool imagemagick desktop-file-utils appstream >/dev/null

    chroot "$root" /check/package-check.sh --packages /check /check/pictures || status=$?
    rm -rf "$pictures"
    cp -r "$root/check/pictures" "$pictures"
    return $status
}

[[ $(id -u) -eq 0 ]] || { echo "Run as root: the check installs the package." >&2; exit 1; }
cleanRoot=false
packages=
case ${1:-} in
    --clean-root) cleanRoot=true; shift ;;
    --packages) packages=$(realpath "${2:?$usage}"); pictures=$(realpath -m "${3:?$usage}"); shift 3 ;;
esac

if [[ -z $packages ]]; then
    build=$(realpath -m "${1:-$top/build-package}")
    pictures=$build/package-check
    say "Building the package and a later version of it"
    cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" -j2 --target ORBIKAN stat orbikan-tool
    packages=$build/packages
    rm -rf "$packages"
    mkdir -p "$packages"
    version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
    (cd "$build" && cpack -G DEB -B "$packages" >/dev/null &&
        cpack -G DEB -B "$packages" -D CPACK_PACKAGE_VERSION="$version+1" >/dev/null)
fi
later=$(echo "$packages"/orbikan_*+1_amd64.deb)
package=${later/+1_amd64.deb/_amd64.deb}
[[ -f $package && -f $later ]] || { echo "no packages in $packages" >&2; exit 1; }
dpkg-deb --field "$package" Version Depends

if $cleanRoot; then
    checkInCleanRoot
    say "All checks passed in a clean Debian 12; pictures of the steps are in $pictures"
    exit
fi

for program in Xvfb xdotool import setpriv desktop-file-validate appstreamcli iconv; do
    command -v "$program" >/dev/null || { echo "$program is missing" >&2; exit 1; }
done
if dpkg-query -W -f='${Status}' orbikan 2>/dev/null | grep -q 'ok installed' || [[ -e $home ]]; then
    echo "orbikan is installed or $home exists; this check installs and removes the package, so remove it first." >&2
    exit 1
fi

# Everything below leaves the machine as it found it, however it ends.
display=
xvfb=
program=
scratch=$(mktemp -d)
chmod 755 "$scratch"
cleanUp() {
    [[ -n $program ]] && kill "$program" 2>/dev/null || true
    [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null || true
    if dpkg-query -W orbikan >/dev/null 2>&1; then
        DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq orbikan >/dev/null || true
    fi
    rm -rf "$home" "$scratch"
}
trap cleanUp EXIT
fail() {
    echo "FAILED: $*" >&2
    [[ -n $display ]] && import -display "$display" -window root "$pictures/failure.png" 2>/dev/null || true
    [[ -f $scratch/program.log ]] && { echo "--- program output" >&2; cat "$scratch/program.log" >&2; }
    exit 1
}

say "Installing $(basename "$package")"
installPackage "$package"
dpkg -L orbikan | grep -qx "$home/ORBIKAN" || fail "the package has no $home/ORBIKAN"
[[ -f $entry ]] || fail "no desktop entry $entry"
desktop-file-validate "$entry" || fail "desktop-file-validate"
appstreamcli validate --no-net /usr/share/metainfo/ru.orbikan.Orbikan.metainfo.xml || fail "appstreamcli validate"
[[ -f /usr/share/icons/hicolor/scalable/apps/orbikan.svg ]] || fail "no icon in the hicolor theme"
[[ $(stat -c %a "$home/Users") == 777 ]] || fail "$home/Users is not open to every learner"
getfacl -p "$home/Users" | grep -q '^default:other::rwx' || fail "$home/Users has no default ACL"

say "Starting the program from the desktop entry as an ordinary user, on a virtual screen"
mkdir -p "$pictures"
rm -f "$pictures"/*.png
for number in $(seq 90 99); do
    [[ -e /tmp/.X11-unix/X$number || -e /tmp/.X$number-lock ]] || { display=:$number; break; }
done
[[ -n $display ]] || fail "no free display number"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do xdotool getdisplaygeometry --display "$display" >/dev/null 2>&1 && break; sleep 0.2; done

# The help document is opened through xdg-open; this one writes down what it was given.
mkdir "$scratch/bin" "$scratch/home"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >> %s/opened\n' "$scratch" > "$scratch/bin/xdg-open"
chmod 755 "$scratch/bin/xdg-open"
touch "$scratch/opened" "$scratch/program.log"
chmod 666 "$scratch/opened" "$scratch/program.log"
chown nobody "$scratch/home"
chmod 700 "$scratch/home"
command=$(sed -n 's/^Exec=//p' "$entry" | head -1)
# shellcheck disable=SC2086  # the Exec line is split into words as the desktop does
setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env -i DISPLAY="$display" HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/home" \
    PATH="$scratch/bin:/usr/bin:/bin" $command >"$scratch/program.log" 2>&1 &
program=$!

step=0
picture() {
    step=$((step + 1))
    import -display "$display" -window root "$pictures/$(printf '%02d' "$step")-$1.png"
}
x() { xdotool "$@"; }
export DISPLAY=$display
# The window whose title matches the given pattern in full, once it is on screen, with the keyboard's
# focus. Titles are compared here: xdotool's own search misses titles beyond Latin-1.
window() {
    local id title pattern="^$1\$"
    for _ in $(seq 100); do
        for id in $(x search --onlyvisible --name . 2>/dev/null | tac); do
            title=$(x getwindowname "$id" 2>/dev/null) || continue
            if [[ $title =~ $pattern ]]; then
                x windowfocus --sync "$id"
                sleep 0.5
                echo "$id"
                return
            fi
        done
        kill -0 "$program" 2>/dev/null || fail "the program ended while waiting for \"$1\""
        sleep 0.2
    done
    fail "no window \"$1\""
}
keys() { x key --delay 120 "$@"; sleep 0.5; }
typed() { x type --delay 120 "$1"; sleep 0.3; }
# A click at a point of the window, in its own coordinates.
clickIn() { x mousemove --window "$1" "$2" "$3" click 1; sleep 0.7; }

say "Signing a new learner up"
window USER >/dev/null
picture signin
keys Tab Tab space                      # "Создать"
window "Введите имя" >/dev/null
typed "$surname"
keys Tab
typed "$className"
keys Return
window Password >/dev/null
typed "$password"
keys Return                             # on to the second field
typed "$password"
keys Return                             # stored, and the new learner is signed in
[[ -f $learnerFile ]] || fail "no learner file $learnerFile"

say "Choosing the module"
window "ВЫБЕРИТЕ МОДУЛЬ" >/dev/null
keys Down Return                        # the first module
picture module
keys Tab space                          # OK
main=$(window ORBIKAN)
picture mainwindow

say "Taking the first test"
keys Tab Home Return                    # the test list, its first test
window "Test - .*" >/dev/null
picture test-start
keys Return                             # start
for _ in $(seq 30); do
    iconv -f WINDOWS-1251 -t UTF-8 "$learnerFile" | grep -q 'Результаты тестирования' && break
    keys 1 Return
done
iconv -f WINDOWS-1251 -t UTF-8 "$learnerFile" | grep -q 'Результаты тестирования' || fail "no result recorded"
picture test-result
keys Return                             # the result's OK: back to the main window
echo "Recorded:"
iconv -f WINDOWS-1251 -t UTF-8 "$learnerFile" | sed 's/^/    /'

say "Opening the guide from the menu Справка → Справка"
main=$(window ORBIKAN)
clickIn "$main" 20 10                   # "Файл"; to its left lies the last menu, "Справка"
keys Left Down Return                  # its second item, "Справка"
sleep 1
picture help
grep -qx "file://$home/Help/index.html\|$home/Help/index.html" "$scratch/opened" ||
    fail "the guide was not opened: $(cat "$scratch/opened")"
echo "Opened: $(cat "$scratch/opened")"
kill "$program"
wait "$program" 2>/dev/null || true
program=

say "Reinstalling and upgrading the package"
before=$(sha256sum "$learnerFile")
# What a teacher adds and sets: a module of their own, a test beside the sample ones, the password.
mkdir -p "$home/Modules/Моя тема/Tests"
printf 'Моя тема\r\n' | iconv -t WINDOWS-1251 > "$home/Modules/Моя тема/Info.txt"
cp "$home/Modules/Пример/Tests/Дроби.ini" "$home/Modules/Пример/Tests/Моя проверка.ini"
echo "школа" | "$home/orbikan-tool" teacher password >/dev/null
settings=$(sha256sum "$home/Settings.ini")
kept() {
    [[ $(sha256sum "$learnerFile") == "$before" ]] || fail "the learner's file changed: $1"
    [[ -f "$home/Modules/Моя тема/Info.txt" ]] || fail "the teacher's module is gone: $1"
    [[ -f "$home/Modules/Пример/Tests/Моя проверка.ini" ]] || fail "the teacher's test is gone: $1"
    [[ $(sha256sum "$home/Settings.ini") == "$settings" ]] || fail "Settings.ini was replaced: $1"
    [[ $(stat -c %a "$home/Users/$className") == 777 ]] || fail "the class folder is closed to other learners: $1"
    echo "kept after $1"
}
installPackage --reinstall "$package"
kept "reinstalling"
installPackage "$later"
kept "upgrading to $(dpkg-deb --field "$later" Version)"

say "Removing the package"
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq orbikan >/dev/null
[[ -f $learnerFile ]] || fail "removing the package deleted the learner's file"
[[ ! -e $home/ORBIKAN ]] || fail "the program is still there after removing"
echo "the learners' files stay after removing the package; the check deletes them now"
say "All checks passed; pictures of the steps are in $pictures"
