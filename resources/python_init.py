"""Kestro's companion start-up module.

Imported by the engine before yt-dlp; `apply_after_import()` runs once after
yt-dlp has been imported. It gives yt-dlp a working FFmpeg: the engine hands
yt-dlp the location "__kestro_ffmpeg__", which this module resolves to the
ffmpeg in Kestro's bundle (bin/ffmpeg) or, without one, the ffmpeg on PATH.
The engine installs its own resolver with `use_ffmpeg_resolver()`, so yt-dlp
and the engine's transcoder always run the same program.
"""

import os
import shutil
import sys

FFMPEG_LOCATION = "__kestro_ffmpeg__"

_BUNDLE = os.path.dirname(os.path.abspath(__file__))
_apply_calls = 0


def _log(message):
    print(f"[kestro] {message}", file=sys.stderr, flush=True)


_resolver = None


def use_ffmpeg_resolver(resolver):
    """Makes `resolver()` (a path, or "" for none) the one answer of resolve_ffmpeg()."""
    global _resolver
    _resolver = resolver


def resolve_ffmpeg():
    """The ffmpeg program yt-dlp should run, or None when there is none."""
    if _resolver is not None:
        return _resolver() or None
    bundled = os.path.join(_BUNDLE, "bin", "ffmpeg")
    if os.path.isfile(bundled) and os.access(bundled, os.X_OK):
        return bundled
    return shutil.which("ffmpeg")


def _patch_ffmpeg_location():
    try:
        from yt_dlp.postprocessor.ffmpeg import FFmpegPostProcessor
        original = FFmpegPostProcessor._determine_executables
    except (ImportError, AttributeError) as error:
        _log(f"this yt-dlp has no FFmpegPostProcessor._determine_executables ({error}); "
             f"merging and conversions may not work")
        return False

    if getattr(original, "_kestro_wrapped", False):
        return True

    def _determine_executables(self):
        # yt-dlp reads the location from its parameters only here; swap in
        # the real program for the duration of the lookup.
        downloader = getattr(self, "_downloader", None)
        params = getattr(downloader, "params", None)
        if not isinstance(params, dict) or params.get("ffmpeg_location") != FFMPEG_LOCATION:
            return original(self)
        real = resolve_ffmpeg()
        if real is None:
            _log("no ffmpeg found in the bundle or on PATH")
            params.pop("ffmpeg_location")
            try:
                return original(self)
            finally:
                params["ffmpeg_location"] = FFMPEG_LOCATION
        params["ffmpeg_location"] = real
        try:
            return original(self)
        finally:
            params["ffmpeg_location"] = FFMPEG_LOCATION

    _determine_executables._kestro_wrapped = True
    FFmpegPostProcessor._determine_executables = _determine_executables
    return True


def apply_after_import():
    global _apply_calls
    _apply_calls += 1
    _patch_ffmpeg_location()
