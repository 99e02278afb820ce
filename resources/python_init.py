"""Kestro's companion start-up module.

Imported by the engine before yt-dlp; `apply_after_import()` runs once after
yt-dlp has been imported. It gives yt-dlp a working FFmpeg: the engine hands
yt-dlp the location "__kestro_ffmpeg__", which this module resolves to the
ffmpeg in Kestro's bundle (bin/ffmpeg) or, without one, the ffmpeg on PATH.
The engine installs its own resolver with `use_ffmpeg_resolver()`, so yt-dlp
and the engine's transcoder always run the same program.

It also routes the interpreter's output into the engine's logging
(`route_output`), keeps once per process what every YoutubeDL construction
would otherwise recompute (`apply_after_import`) and warms yt-dlp's
extractors before the first probe needs them (`warm_up`).

What yt-dlp leaves on disk and in the process table is kept in bounds here
too (`apply_after_import`): every program it starts leads a process group of
its own that the engine ends when Kestro stops (`use_child_groups`), an
ffmpeg run that fails leaves none of the files it began, a download that runs
out of space leaves none of its partial files, and file names carry no
controls that turn the direction of text.
"""

import copy
import errno
import glob
import io
import os
import re
import shutil
import sys
import threading

FFMPEG_LOCATION = "__kestro_ffmpeg__"

_BUNDLE = os.path.dirname(os.path.abspath(__file__))
_apply_calls = 0
_kestro_line = None
_LINE_BREAK = re.compile(r"[\r\n]")


def _log(message):
    line = f"[kestro] {message}"
    if _kestro_line is not None:
        _kestro_line(line)
    else:
        print(line, file=sys.stderr, flush=True)


class _LineStream:
    """A text stream that hands every complete line to a native function.

    yt-dlp writes its header, progress lines ending in a carriage return and
    tracebacks here; each thread assembles its own lines, so a probe and a
    download writing at once do not mix their halves.
    """

    encoding = "utf-8"
    errors = "replace"

    def __init__(self, sink, name):
        self._sink = sink
        self.name = name
        self._pending = threading.local()

    def isatty(self):
        return False

    def writable(self):
        return True

    def fileno(self):
        raise io.UnsupportedOperation("no file descriptor: the output goes to the engine's log")

    def write(self, text):
        if not isinstance(text, str):
            text = bytes(text).decode("utf-8", "replace")
        lines = _LINE_BREAK.split(getattr(self._pending, "text", "") + text)
        self._pending.text = lines.pop()
        for line in lines:
            if line:
                self._sink(line)
        return len(text)

    def flush(self):
        pending = getattr(self._pending, "text", "")
        if pending:
            self._pending.text = ""
            self._sink(pending)


def route_output(ytdlp_line, kestro_line):
    """Sends what Python and yt-dlp print to the engine's log instead of the
    terminal: `ytdlp_line` receives their lines, `kestro_line` this module's."""
    global _kestro_line
    _kestro_line = kestro_line
    sys.stdout = _LineStream(ytdlp_line, "<kestro yt-dlp stdout>")
    sys.stderr = _LineStream(ytdlp_line, "<kestro yt-dlp stderr>")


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


# What every YoutubeDL construction recomputes, kept once per process. Each
# wrapper returns exactly what the wrapped function returns for the same
# arguments, so yt-dlp's options, results and log lines stay the same.

def _frozen(value):
    """A hashable copy of an argument, or TypeError."""
    if isinstance(value, (list, tuple)):
        try:
            frozen = tuple(value)  # a list of names, as a rule: no need to look inside
            hash(frozen)
            return frozen
        except TypeError:
            return tuple(_frozen(element) for element in value)
    if isinstance(value, dict):
        return tuple((key, _frozen(element)) for key, element in value.items())
    if isinstance(value, (set, frozenset)):
        return frozenset(value)
    hash(value)
    return value


def _wrap(module, name, make_wrapper):
    original = getattr(module, name, None)
    if original is None or getattr(original, "_kestro_wrapped", False):
        return
    wrapper = make_wrapper(original)
    wrapper._kestro_wrapped = True
    setattr(module, name, wrapper)


def _remember_extractor_choice(original):
    # Choosing the enabled extractors out of some 1800 names is quadratic and
    # costs a construction more than anything else; the choice depends only
    # on the arguments.
    choices = {}

    def ordered_set_from_options(*args, **kwargs):
        try:
            key = (_frozen(args), _frozen(kwargs))
        except TypeError:
            return original(*args, **kwargs)
        chosen = choices.get(key)
        if chosen is None:
            chosen = choices[key] = tuple(original(*args, **kwargs))
        return list(chosen)

    return ordered_set_from_options


def _linear_ordered_set(original):
    # yt-dlp removes duplicates by searching a list, quadratic in the 1800
    # extractor names; for names, which can be hashed, a dictionary keeps
    # the same first occurrences in the same order in linear time.
    def ordered_set(iterable, *args, **kwargs):
        if args or kwargs:
            return original(iterable, *args, **kwargs)
        items = list(iterable)
        try:
            return list(dict.fromkeys(items))
        except TypeError:
            return original(items)

    return ordered_set


def _remember_extractor_registration(original, youtube_dl_module):
    # Each construction registers the default extractors: it builds a table
    # of some 1800 names, chooses the enabled ones and adds them one by one.
    # What it adds depends only on the extractor classes and the option
    # allowed_extractors, so the first registration for them is kept and
    # later ones copy it: the same classes in the same order, each instance
    # (the last extractor, which answers every address no other reads) made
    # anew and given to the new YoutubeDL, then the same debug lines.
    kept = {}

    def add_default_info_extractors(self):
        if getattr(self, "_ies", None) != {} or getattr(self, "_ies_instances", None) != {}:
            return original(self)
        try:
            classes = tuple(youtube_dl_module.gen_extractor_classes())
            key = (classes, _frozen(self.params.get("allowed_extractors", ["default"])))
            hash(key)
        except (AttributeError, TypeError):
            return original(self)
        known = kept.get(key)
        if known is None:
            return _register_and_keep(self, original, key, kept)
        parts, lines = known
        for part in parts:
            if isinstance(part, dict):
                self._ies.update(part)
            else:
                self.add_info_extractor(part())
        for message, only_once in lines:
            self.write_debug(message, only_once)
        return None

    add_default_info_extractors.__wrapped__ = original
    return add_default_info_extractors


def _register_and_keep(ydl, original, key, kept):
    """Runs the original registration on `ydl` and keeps what it added, as
    runs of classes and the types of instances, with its debug lines."""
    lines = []

    def write_debug(message, only_once=False):
        lines.append((message, only_once))

    ydl.write_debug = write_debug
    try:
        result = original(ydl)
    finally:
        del ydl.write_debug
    for message, only_once in lines:
        ydl.write_debug(message, only_once)
    parts = []
    for ie_key, ie in ydl._ies.items():
        if isinstance(ie, type):
            if not parts or not isinstance(parts[-1], dict):
                parts.append({})
            parts[-1][ie_key] = ie
            continue
        try:
            fresh = type(ie)()
        except Exception:  # noqa: BLE001 - an instance that cannot be made anew: nothing is kept
            return result
        if fresh.ie_key() != ie_key or ydl._ies_instances.get(ie_key) is not ie:
            return result
        parts.append(type(ie))
    kept[key] = (parts, lines)
    return result


def _remember_program_output(original):
    # The debug header asks rtmpdump and phantomjs for their versions on
    # every construction; the answer changes only when the program does.
    outputs = {}
    guard = threading.Lock()

    def exe_version_output(exe, args, *rest, **options):
        try:
            found = shutil.which(exe) if isinstance(exe, str) else None
            status = os.stat(found) if found else None
            key = (exe, _frozen(args), _frozen(rest), _frozen(options), found,
                   (status.st_ino, status.st_size, status.st_mtime_ns) if status else None)
        except (OSError, TypeError, ValueError):
            return original(exe, args, *rest, **options)
        with guard:
            if key in outputs:
                return outputs[key]
        output = original(exe, args, *rest, **options)
        with guard:
            outputs[key] = output
        return output

    return exe_version_output


def _remember_certificate_store(original):
    # Loading the CA store into a new SSL context takes longer than a local
    # download. Contexts are made to be shared, so one per set of the options
    # that shape it serves every construction; a client certificate always
    # gets a context of its own.
    contexts = {}
    guard = threading.Lock()

    def make_https_handler(params, **kwargs):
        if not isinstance(params, dict) or params.get("client_certificate"):
            return original(params, **kwargs)
        try:
            key = (bool(params.get("nocheckcertificate")), bool(params.get("legacyserverconnect")),
                   "no-certifi" in (params.get("compat_opts") or ()))
        except TypeError:
            return original(params, **kwargs)
        with guard:
            known = contexts.get(key)
        if known is None:
            handler = original(params, **kwargs)
            context = getattr(handler, "_context", None)
            if context is not None:
                with guard:
                    contexts[key] = (type(handler), context)
            return handler
        handler_type, context = known
        return handler_type(params, context=context, **kwargs)

    return make_https_handler


def _remember_recent_answers(original):
    # Every extraction asks each of some 1800 extractors whether it reads the
    # address, and a download asks again for the address its probe or its
    # own extraction step has just asked about. The answer depends on the
    # address alone; the answers for the last few addresses are kept. For a
    # new address, the extractors that answer with their address pattern
    # and whose pattern cannot match it get their answer, no, in one pass.
    recent = {}
    listed = []  # the extractor classes last seen, and those that answer by pattern

    def suitable(cls, url):
        if not isinstance(url, str):
            return original(cls, url)
        answers = recent.get(url)
        if answers is None:
            if len(recent) >= 8:
                recent.pop(next(iter(recent)), None)
            answers = recent.setdefault(url, _answers_ruled_out(url, _answering_by_pattern(suitable, listed)))
        try:
            return answers[cls]
        except KeyError:
            answer = answers[cls] = original(cls, url)
            return answer

    return suitable


def _answering_by_pattern(suitable, listed):
    """The extractors whose suitable() is `suitable` (the pattern's answer)
    and whose pattern match is screened, each with what a match of its
    pattern holds; kept in `listed` while the extractor classes stay the
    same."""
    try:
        from yt_dlp.extractor import gen_extractor_classes
        classes = tuple(gen_extractor_classes())
    except (ImportError, TypeError):
        return ()
    if listed and listed[0] == classes:
        return listed[1]
    chosen = []
    for cls in classes:
        own = getattr(getattr(cls, "suitable", None), "__func__", None)
        match = getattr(getattr(cls, "_match_valid_url", None), "__func__", None)
        pattern = getattr(cls, "_VALID_URL", None)
        if own is not suitable or not getattr(match, "_kestro_screened", False) or not isinstance(pattern, str):
            continue
        required = _ADDRESS_SCREEN.requirement(pattern)
        if required is not None and required[1]:
            chosen.append((cls, *required))
    listed[:] = [classes, tuple(chosen)]
    return listed[1]


def _answers_ruled_out(url, extractors):
    """{extractor: False} for each of the extractors, given as (class,
    without case, requirement), whose pattern cannot match `url`."""
    lowered = url.lower()
    ascii_only = url.isascii()
    answers = {}
    for cls, without_case, requirement in extractors:
        if without_case:
            if not ascii_only:
                continue  # letters outside ASCII have case rules of their own
            address = lowered
        else:
            address = url
        first = requirement[0]
        if first.__class__ is str and first not in address or not _meets(address, requirement):
            answers[cls] = False
    return answers


def _skip_idle_forced_printing(original):
    # yt-dlp renders the formats, thumbnails and subtitles tables for its
    # --print templates several times per download even when there is no
    # template to fill; without one the call has nothing to do.
    def forceprint(self, key, info_dict):
        params = self.params
        printing = params.get("forceprint")
        to_file = params.get("print_to_file")
        if isinstance(printing, dict) and isinstance(to_file, dict):
            if not printing.get(key) and not to_file.get(key):
                return None
        return original(self, key, info_dict)

    return forceprint


def _replay_own_extraction(original_extract_info, original_extract):
    # download([url]) extracts the page once more, right after the run's own
    # extract_info(url, download=False) on the same YoutubeDL. What the
    # extractor returned the first time is kept (a copy, taken before yt-dlp
    # processes it) and handed back, once, to that download's extraction of
    # the same address by the same extractor; yt-dlp then processes and
    # downloads it as it does an information file it is given to load.
    # Playlists, whose entries may be generators, are always extracted anew.
    # The download's extraction also goes straight to the extractor that
    # read the address the first time, the first of the list to claim it,
    # instead of asking the whole list again.
    replayable_types = (None, "video", "url", "url_transparent")

    def extract_info(self, url, download=True, *args, **kwargs):
        outer = getattr(self, "_kestro_extraction_mode", None)
        if outer is None:
            if not download:
                self._kestro_extracted = {}
            mode = "replay" if download else "record"
            if mode == "replay" and not args:
                kwargs = _with_first_reader(self, url, kwargs)
        else:
            mode = outer
        self._kestro_extraction_mode = mode
        try:
            return original_extract_info(self, url, download, *args, **kwargs)
        finally:
            self._kestro_extraction_mode = outer
            if outer is None and mode == "replay":
                self._kestro_extracted = {}

    def extract(self, url):
        downloader = getattr(self, "_downloader", None)
        mode = getattr(downloader, "_kestro_extraction_mode", None)
        kept = getattr(downloader, "_kestro_extracted", None)
        if mode is None or not isinstance(kept, dict) or not isinstance(url, str):
            return original_extract(self, url)
        key = (type(self), url)
        if mode == "replay" and key in kept:
            return kept.pop(key)
        if mode == "record":
            kept.setdefault(("reader", url), self)
        result = original_extract(self, url)
        if mode == "record" and isinstance(result, dict) and result.get("_type") in replayable_types:
            try:
                kept[key] = copy.deepcopy(result)
            except Exception:  # noqa: BLE001 - what cannot be copied is extracted again
                kept.pop(key, None)
        return result

    return extract_info, extract


def _with_first_reader(ydl, url, kwargs):
    """The arguments of a download's extract_info(url), naming the extractor
    that read the address in the run's own extraction when it is still the
    one registered under its key; the arguments as they are otherwise."""
    if kwargs.get("ie_key") or kwargs.get("force_generic_extractor"):
        return kwargs
    kept = getattr(ydl, "_kestro_extracted", None)
    reader = kept.get(("reader", url)) if isinstance(kept, dict) and isinstance(url, str) else None
    if reader is None:
        return kwargs
    try:
        ie_key = reader.ie_key()
        registered = ie_key in ydl._ies and ydl._ies_instances.get(ie_key) is reader
    except (AttributeError, TypeError):
        return kwargs
    return dict(kwargs, ie_key=ie_key) if registered else kwargs


def _replay_extraction_in_download(youtube_dl, extractor):
    original_extract_info = youtube_dl.__dict__.get("extract_info")
    original_extract = extractor.__dict__.get("extract")
    if not callable(original_extract_info) or not callable(original_extract):
        return
    if getattr(original_extract_info, "_kestro_wrapped", False):
        return
    extract_info, extract = _replay_own_extraction(original_extract_info, original_extract)
    extract_info._kestro_wrapped = extract._kestro_wrapped = True
    extract_info.__wrapped__ = original_extract_info
    extract.__wrapped__ = original_extract
    youtube_dl.extract_info = extract_info
    extractor.extract = extract


# Characters of an address pattern read as themselves: letters, digits and
# a few signs, in runs, and any escaped sign. The reading below leaves what
# it is not sure of out, or the whole pattern to the regular-expression
# engine.
_PLAIN_PATTERN_RUN = re.compile(r"[a-zA-Z0-9/:\-_=&%~@!,;'\"<>`]+")
_ESCAPED_PATTERN_SIGNS = frozenset("./-_:?=&%+*()[]{}|^$#~@!,;'\"<>` ")
_CLASS_AND_ANCHOR_ESCAPES = frozenset("dDwWsSbBAZ")
_PATTERN_FLAGS = frozenset("aiLmsux")
_PATTERN_QUANTIFIER = re.compile(r"\{(\d*)(?:,(\d*))?\}")
_VERBOSE_PATTERN_SPACE = re.compile(r"(?:[ \t\n\r\f\v]+|#[^\n]*)+")


class _UnreadablePattern(Exception):
    pass


class _AddressPatternReader:
    """Reads what every match of an address pattern holds.

    The answer is a requirement: a tuple of texts, each of which a match
    holds somewhere, and of alternatives (lists of such tuples), of which a
    match meets at least one. A text is made of characters that follow one
    another at one level of the pattern, outside any class and not repeated;
    a group that is not optional adds its own requirement, a group with
    alternatives one alternative for each. What the reader is not sure of
    adds nothing; a construction it does not know gives the pattern up."""

    def __init__(self, pattern):
        self._pattern = pattern
        self._position = 0
        self.without_case = False

    def read(self):
        verbose = self._leading_flags()
        return self._either(self._branches(verbose, nested=False))

    def _leading_flags(self):
        verbose = False
        pattern = self._pattern
        while pattern.startswith("(?", self._position):
            closing = pattern.find(")", self._position)
            letters = pattern[self._position + 2:closing] if closing > 0 else ""
            if not letters or not set(letters) <= _PATTERN_FLAGS:
                break
            verbose = verbose or "x" in letters
            self.without_case = self.without_case or "i" in letters
            self._position = closing + 1
        return verbose

    @staticmethod
    def _either(branches):
        return branches[0] if len(branches) == 1 else (list(branches),)

    def _branches(self, verbose, nested):
        """The requirement of each alternative, up to the end of the group."""
        pattern, length = self._pattern, len(self._pattern)
        branches = []
        items = []  # texts, None for what separates them, tuples for groups
        while True:
            if verbose:
                space = _VERBOSE_PATTERN_SPACE.match(pattern, self._position)
                if space:
                    self._position = space.end()
            run = _PLAIN_PATTERN_RUN.match(pattern, self._position)
            if run:
                self._position = run.end()
                items.append(run.group())
                continue
            if self._position >= length:
                if nested:
                    raise _UnreadablePattern()
                branches.append(self._joined(items))
                return branches
            character = pattern[self._position]
            if character == "|":
                self._position += 1
                branches.append(self._joined(items))
                items = []
            elif character == ")":
                if not nested:
                    raise _UnreadablePattern()
                self._position += 1
                branches.append(self._joined(items))
                return branches
            elif character == "{" and not _PATTERN_QUANTIFIER.match(pattern, self._position):
                self._position += 1
                items.append(None)  # a brace read as itself
            elif character in "?*+{":
                self._repeat(items)
            elif character == "\\":
                items.append(self._escape())
            elif character == "[":
                self._skip_class()
                items.append(None)
            elif character == "(":
                items.append(self._group(verbose))
            else:
                self._position += 1
                items.append(None)

    def _repeat(self, items):
        pattern = self._pattern
        least = 1 if pattern[self._position] == "+" else 0
        quantifier = _PATTERN_QUANTIFIER.match(pattern, self._position)
        if quantifier:
            least = int(quantifier.group(1) or 0)
            self._position = quantifier.end()
        else:
            self._position += 1
        if pattern.startswith(("?", "+"), self._position):
            self._position += 1  # lazy or possessive
        if not items:
            raise _UnreadablePattern()
        # A repeated character may be missing or be there many times; a
        # group repeated at least once holds what it holds once.
        last = items[-1]
        if isinstance(last, str):
            items[-1] = last[:-1]
            items.append(None)
        elif not (isinstance(last, tuple) and least >= 1):
            items[-1] = None

    def _escape(self):
        pattern, length = self._pattern, len(self._pattern)
        if self._position + 1 >= length:
            raise _UnreadablePattern()
        escaped = pattern[self._position + 1]
        self._position += 2
        if escaped in _ESCAPED_PATTERN_SIGNS:
            return escaped
        if escaped == "N":
            raise _UnreadablePattern()  # a character by its name
        if escaped.isalnum() and escaped not in _CLASS_AND_ANCHOR_ESCAPES:
            # A code (\x41, \u00e9, \n), an octal number or a group number:
            # none of what follows it is read as a text.
            while self._position < length and pattern[self._position].isalnum():
                self._position += 1
        return None

    def _skip_class(self):
        pattern, length = self._pattern, len(self._pattern)
        self._position += 1
        if pattern.startswith("^", self._position):
            self._position += 1
        if pattern.startswith("]", self._position):
            self._position += 1
        while self._position < length and pattern[self._position] != "]":
            self._position += 2 if pattern[self._position] == "\\" else 1
        if self._position >= length:
            raise _UnreadablePattern()
        self._position += 1

    def _group(self, verbose):
        pattern = self._pattern
        self._position += 1
        kept = True
        if pattern.startswith("?", self._position):
            self._position += 1
            if pattern.startswith(":", self._position):
                self._position += 1
            elif pattern.startswith("P<", self._position):
                closing = pattern.find(">", self._position)
                if closing < 0:
                    raise _UnreadablePattern()
                self._position = closing + 1
            elif pattern.startswith(("=", "!", "<=", "<!"), self._position):
                # A look-around: read to find its end, it matches nothing itself.
                self._position += 1 if pattern[self._position] in "=!" else 2
                kept = False
            elif pattern.startswith("#", self._position):
                closing = pattern.find(")", self._position)
                if closing < 0:
                    raise _UnreadablePattern()
                self._position = closing + 1
                return None
            else:
                verbose = self._scoped_flags(verbose)
        requirement = self._either(self._branches(verbose, nested=True))
        return requirement if kept else None

    def _scoped_flags(self, verbose):
        pattern = self._pattern
        colon = pattern.find(":", self._position)
        if colon < 0:
            raise _UnreadablePattern()
        on, _, off = pattern[self._position:colon].partition("-")
        if not (on or off) or not set(on + off) <= _PATTERN_FLAGS:
            # A conditional group, a reference to a group or flags in the middle.
            raise _UnreadablePattern()
        self._position = colon + 1
        self.without_case = self.without_case or "i" in on
        if "x" in on:
            return True
        return False if "x" in off else verbose

    @staticmethod
    def _joined(items):
        requirement = []
        text = ""
        for item in items:
            if isinstance(item, str):
                text += item
                continue
            if text:
                requirement.append(text)
                text = ""
            if item is not None:
                requirement.extend(item)
        if text:
            requirement.append(text)
        return tuple(requirement)


def _lowered(requirement):
    return tuple(part.lower() if isinstance(part, str) else [_lowered(branch) for branch in part]
                 for part in requirement)


def _ordered(requirement):
    """The same requirement, its longest texts first (they rule out the
    most addresses), then its alternatives."""
    texts = sorted((part for part in requirement if isinstance(part, str)), key=len, reverse=True)
    choices = [[_ordered(branch) for branch in part] for part in requirement if not isinstance(part, str)]
    return tuple(texts) + tuple(choices)


def _address_requirement(pattern):
    """What every match of the address pattern holds (see
    _AddressPatternReader), and whether it compares without case; None for
    a pattern this reading leaves alone. Reading costs a small part of
    compiling."""
    reader = _AddressPatternReader(pattern)
    try:
        requirement = reader.read()
    except (_UnreadablePattern, ValueError):
        return None
    if reader.without_case:
        requirement = _lowered(requirement)
    return reader.without_case, _ordered(requirement)


def _meets(address, requirement):
    for part in requirement:
        if part.__class__ is str:
            if part not in address:
                return False
            continue
        for branch in part:
            if _meets(address, branch):
                break
        else:
            return False
    return True


class _AddressScreen:
    """Tells, without compiling an address pattern, that it cannot match an
    address: the address does not meet what every match of the pattern
    holds (read once per pattern, see _AddressPatternReader)."""

    def __init__(self):
        self._requirements = {}

    def requirement(self, pattern):
        """(without case, requirement) for the pattern, or None."""
        required = self._requirements.get(pattern, False)
        if required is False:
            required = self._requirements[pattern] = _address_requirement(pattern)
        return required

    def rules_out(self, pattern, url, lowered, ascii_only):
        required = self.requirement(pattern)
        if required is None:
            return False
        without_case, requirement = required
        if not without_case:
            return not _meets(url, requirement)
        # Letters outside ASCII have case rules of their own.
        return ascii_only and not _meets(lowered, requirement)


_ADDRESS_SCREEN = _AddressScreen()


def _skip_patterns_that_cannot_match(original):
    # The first address an extraction meets is matched against the address
    # pattern of each of some 1800 extractors, and each pattern is compiled
    # for it. An address that the pattern cannot match gets the pattern's
    # own answer, no match, without the compiling.
    def match_valid_url(cls, url):
        pattern = getattr(cls, "_VALID_URL", None)
        if not isinstance(pattern, str) or not isinstance(url, str):
            return original(cls, url)
        if _ADDRESS_SCREEN.rules_out(pattern, url, url.lower(), url.isascii()):
            return None
        return original(cls, url)

    match_valid_url._kestro_screened = True
    return match_valid_url


def _wrap_class_method(cls, name, make_wrapper):
    descriptor = cls.__dict__.get(name)
    original = getattr(descriptor, "__func__", None)
    if not isinstance(descriptor, classmethod) or getattr(original, "_kestro_wrapped", False):
        return
    wrapper = make_wrapper(original)
    wrapper._kestro_wrapped = True
    setattr(cls, name, classmethod(wrapper))


def _speed_up_extraction():
    try:
        from yt_dlp import YoutubeDL
        from yt_dlp.extractor.common import InfoExtractor
    except ImportError as error:
        _log(f"extraction speed-ups skipped ({error})")
        return
    _wrap_class_method(InfoExtractor, "suitable", _remember_recent_answers)
    _wrap_class_method(InfoExtractor, "_match_valid_url", _skip_patterns_that_cannot_match)
    try:
        from yt_dlp.extractor.lazy_extractors import LazyLoadExtractor
    except ImportError:  # yt-dlp without lazy extractors: InfoExtractor's own serves
        pass
    else:
        _wrap_class_method(LazyLoadExtractor, "suitable", _remember_recent_answers)
        _wrap_class_method(LazyLoadExtractor, "_match_valid_url", _skip_patterns_that_cannot_match)
    _wrap(YoutubeDL, "_forceprint", _skip_idle_forced_printing)
    _replay_extraction_in_download(YoutubeDL, InfoExtractor)


def _speed_up_construction():
    try:
        youtube_dl = sys.modules["yt_dlp.YoutubeDL"]
        from yt_dlp.utils import get_exe_version
    except (KeyError, ImportError) as error:
        _log(f"construction speed-ups skipped ({error})")
        return
    chooser = getattr(youtube_dl, "orderedSet_from_options", None)
    if chooser is not None:
        _wrap(sys.modules[chooser.__module__], "orderedSet", _linear_ordered_set)
    _wrap(youtube_dl, "orderedSet_from_options", _remember_extractor_choice)
    _wrap(youtube_dl.YoutubeDL, "add_default_info_extractors",
          lambda original: _remember_extractor_registration(original, youtube_dl))
    _wrap(youtube_dl, "make_HTTPS_handler", _remember_certificate_store)
    _wrap(sys.modules[get_exe_version.__module__], "_get_exe_version_output", _remember_program_output)


# The programs yt-dlp starts (ffmpeg and ffprobe for merging, fix-ups and
# audio extraction, above all) would otherwise run in Kestro's own process
# group and go on after Kestro has stopped. Each leads a group of its own,
# which the engine learns of while the program runs, and ends when it stops.

_group_started = None
_group_ended = None


def use_child_groups(started, ended):
    """Tells the engine of every program yt-dlp starts: `started(pid)` once
    the program leads a process group of its own (its id is the pid), and
    `ended(pid)` once it has been waited for."""
    global _group_started, _group_ended
    _group_started, _group_ended = started, ended


def _tell(callback, pid):
    if callback is not None and pid:
        try:
            callback(pid)
        except Exception as error:  # noqa: BLE001 - the program runs all the same
            _log(f"child process {pid} not handed to the engine ({error})")


def _own_process_groups():
    try:
        from yt_dlp.utils import Popen
    except ImportError as error:
        _log(f"yt-dlp's programs stay in Kestro's process group ({error})")
        return
    if getattr(Popen.__init__, "_kestro_wrapped", False):
        return
    original_init = Popen.__init__
    original_wait = Popen.wait
    original_poll = Popen.poll
    # process_group sets the group in the child before exec, without code of
    # Python's there; before 3.11, a session of its own does the same.
    group_keyword = "process_group" if sys.version_info >= (3, 11) else "start_new_session"
    group_value = 0 if group_keyword == "process_group" else True

    def __init__(self, *args, **kwargs):
        if kwargs.get("process_group") is None and not kwargs.get("start_new_session"):
            kwargs[group_keyword] = group_value
        original_init(self, *args, **kwargs)
        self._kestro_group = self.pid
        _tell(_group_started, self.pid)

    def release(self):
        group = self.__dict__.pop("_kestro_group", None)
        if group is not None and self.returncode is not None:
            _tell(_group_ended, group)
        elif group is not None:
            self._kestro_group = group

    def wait(self, *args, **kwargs):
        try:
            return original_wait(self, *args, **kwargs)
        finally:
            release(self)

    def poll(self, *args, **kwargs):
        try:
            return original_poll(self, *args, **kwargs)
        finally:
            release(self)

    for function in (__init__, wait, poll):
        function._kestro_wrapped = True
    Popen.__init__ = __init__
    Popen.wait = wait
    Popen.poll = poll


def _remove_quietly(path):
    try:
        if not os.path.isdir(path):
            os.remove(path)
    except OSError:
        pass


# How the system words a full disk and a full quota.
_NO_SPACE_TEXTS = tuple(os.strerror(code) for code in (errno.ENOSPC, errno.EDQUOT))

# Less free space than this where a failed ffmpeg run wrote: the disk ran
# full (ffmpeg's last line, all yt-dlp reports, may not say so).
_FULL_DISK_MARGIN = 1 << 20


def _on_full_disk(path):
    try:
        status = os.statvfs(os.path.dirname(os.path.abspath(path)))
    except OSError:
        return False
    return status.f_bavail * status.f_frsize < _FULL_DISK_MARGIN


def _mark_lacking_space(error):
    try:
        error._kestro_lacks_space = True
    except AttributeError:  # an exception without attributes of its own
        pass
    return error


def _drop_outputs_of_failed_ffmpeg_runs():
    # A failed or stopped run (a merge, a fix-up, an audio extraction) leaves
    # a half-written output that nothing will finish; the files it read stay.
    # An output that was there before the run began is not this run's to take.
    try:
        from yt_dlp.postprocessor.ffmpeg import FFmpegPostProcessor, FFmpegPostProcessorError
    except ImportError as error:
        _log(f"failed ffmpeg runs keep their outputs ({error})")
        return

    def make_wrapper(original):
        def real_run_ffmpeg(self, input_path_opts, output_path_opts, *args, **kwargs):
            outputs = [path for path, _ in output_path_opts if isinstance(path, str) and path != "-"]
            begun = [path for path in outputs if not os.path.lexists(path)]
            try:
                result = original(self, input_path_opts, output_path_opts, *args, **kwargs)
                # ffmpeg 5 ends with status 0 when the disk fills as it
                # writes the end of its output; what it wrote is cut short.
                lines = result.splitlines() if isinstance(result, str) else ()
                full = next((line for line in reversed(lines) if any(text in line for text in _NO_SPACE_TEXTS)),
                            None)
                if full is not None:
                    raise _mark_lacking_space(FFmpegPostProcessorError(full.strip()))
                return result
            except Exception as error:
                if any(_on_full_disk(path) for path in outputs):
                    _mark_lacking_space(error)
                for path in begun:
                    _remove_quietly(path)
                raise
            except BaseException:
                for path in begun:
                    _remove_quietly(path)
                raise

        return real_run_ffmpeg

    _wrap(FFmpegPostProcessor, "real_run_ffmpeg", make_wrapper)


def _lacks_space(error):
    """Whether a failure, or one it carries, comes from a full disk or quota."""
    seen = set()
    pending = [error]
    while pending:
        current = pending.pop()
        if current is None or id(current) in seen:
            continue
        seen.add(id(current))
        if isinstance(current, OSError) and current.errno in (errno.ENOSPC, errno.EDQUOT):
            return True
        if getattr(current, "_kestro_lacks_space", False):
            return True
        if any(text in str(current) for text in _NO_SPACE_TEXTS):
            return True
        carried = getattr(current, "exc_info", None)
        if isinstance(carried, tuple) and len(carried) > 1:
            pending.append(carried[1])
        pending.extend((current.__cause__, current.__context__))
    return False


def _remove_partial_files(downloader, filename):
    temporary = downloader.temp_name(filename)
    if temporary != filename:
        _remove_quietly(temporary)
    _remove_quietly(downloader.ytdl_filename(filename))
    for fragment in glob.glob(glob.escape(temporary) + "-Frag*"):
        _remove_quietly(fragment)


def _free_the_space_of_downloads_that_ran_out():
    # A download that fails because the disk is full would keep what it wrote
    # so far, and every download after it would fail the same way. Its
    # partial files go (and the formats fetched to be merged into it); a
    # partial file kept by any other failure stays, for a retry to resume.
    try:
        from yt_dlp import YoutubeDL
        from yt_dlp.downloader.common import FileDownloader
    except ImportError as error:
        _log(f"downloads that run out of space keep their partial files ({error})")
        return

    def track_download(original):
        def download(self, filename, *args, **kwargs):
            begun = getattr(getattr(self, "ydl", None), "_kestro_begun_files", None)
            if isinstance(begun, list) and isinstance(filename, str) and filename != "-":
                begun.append((self, filename))
            return original(self, filename, *args, **kwargs)

        return download

    def clean_up_after(original):
        def process_info(self, info_dict, *args, **kwargs):
            outer = getattr(self, "_kestro_begun_files", None)
            begun = self._kestro_begun_files = []
            try:
                return original(self, info_dict, *args, **kwargs)
            except BaseException as error:
                if _lacks_space(error):
                    _log("the disk is full: removing the partial files of this download")
                    for downloader, filename in begun:
                        _remove_partial_files(downloader, filename)
                    for piece in (info_dict.get("requested_formats") or ()) if isinstance(info_dict, dict) else ():
                        path = piece.get("filepath") if isinstance(piece, dict) else None
                        if isinstance(path, str):
                            _remove_quietly(path)
                raise
            finally:
                self._kestro_begun_files = outer

        return process_info

    _wrap(FileDownloader, "download", track_download)
    _wrap(YoutubeDL, "process_info", clean_up_after)


# Controls that turn the direction of the text after them (U+202A to U+202E
# and the isolates U+2066 to U+2069) would let a title show a file name that
# is not the one on disk ("…\u202emp4.exe" shown as "…exe.mp4").
_DIRECTION_CONTROLS = re.compile("[\u202a-\u202e\u2066-\u2069]")


def _without_direction_controls(original):
    def sanitize_filename(s, *args, **kwargs):
        result = original(s, *args, **kwargs)
        return _DIRECTION_CONTROLS.sub("", result) if isinstance(result, str) else result

    return sanitize_filename


def _keep_direction_controls_out_of_file_names():
    try:
        import yt_dlp.utils as utils
        youtube_dl = sys.modules["yt_dlp.YoutubeDL"]
    except (ImportError, KeyError) as error:
        _log(f"file names may keep direction controls ({error})")
        return
    # The output template's fields go through the name YoutubeDL imported.
    _wrap(youtube_dl, "sanitize_filename", _without_direction_controls)
    _wrap(utils, "sanitize_filename", _without_direction_controls)


def _load_certificate_store():
    # The first YoutubeDL loads the CA store into the SSL context that every
    # later one shares (see _remember_certificate_store). Loading it while
    # the engine starts keeps a later job on another thread from spending
    # that time inside OpenSSL without the interpreter lock, where the end
    # of the process can catch it.
    make_handler = getattr(sys.modules.get("yt_dlp.YoutubeDL"), "make_HTTPS_handler", None)
    if not getattr(make_handler, "_kestro_wrapped", False):
        return
    try:
        make_handler({})
    except Exception as error:  # noqa: BLE001 - the first YoutubeDL then loads it, as without this
        _log(f"the certificate store is loaded by the first download or probe ({error})")


def apply_after_import():
    global _apply_calls
    _apply_calls += 1
    _patch_ffmpeg_location()
    _speed_up_construction()
    _speed_up_extraction()
    _own_process_groups()
    _drop_outputs_of_failed_ffmpeg_runs()
    _free_the_space_of_downloads_that_ran_out()
    _keep_direction_controls_out_of_file_names()
    _load_certificate_store()


def yt_dlp_origin():
    """The version and the folder of the yt-dlp in use."""
    module = sys.modules.get("yt_dlp")
    try:
        from yt_dlp.version import __version__ as version
    except ImportError:
        version = getattr(module, "__version__", "unknown")
    location = os.path.dirname(os.path.abspath(getattr(module, "__file__", None) or "?"))
    return f"{version} from {location}"


def warm_up(ydl):
    """Does before the first probe what the first probe would otherwise pay
    for: reads what a match of every extractor's address pattern holds,
    compiles the patterns that reading cannot rule out, and imports the
    generic extractor, which reads every address no other extractor claims."""
    from yt_dlp.extractor import gen_extractor_classes

    address = "http://127.0.0.1/kestro-warm-up"
    for extractor in gen_extractor_classes():
        try:
            extractor.suitable(address)
        except Exception:  # noqa: BLE001 - a broken pattern is yt-dlp's to report
            pass
    ydl.get_info_extractor("Generic")
