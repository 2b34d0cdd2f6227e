"""A small checker for JSON descriptions: fills defaults and reports the
first problem with the file and the dotted field path."""
import re

_COLOR = re.compile(r"^#[0-9a-fA-F]{6}$")


class DescriptionError(Exception):
    pass


class Field:
    def __init__(self, kind, default=None, required=False, choices=None, lo=None, hi=None,
                 fields=None, nullable=False, item=None):
        self.kind = kind
        self.default = default
        self.required = required
        self.choices = choices
        self.lo = lo
        self.hi = hi
        self.fields = fields
        self.nullable = nullable
        self.item = item


def color(default=None, required=False, nullable=False):
    return Field("color", default, required, nullable=nullable)


def choice(options, default=None, required=False):
    return Field("choice", default, required, choices=list(options))


def number(lo, hi, default=None, required=False):
    return Field("number", default, required, lo=lo, hi=hi)


def flag(default=False):
    return Field("bool", default)


def text(default=None, required=False):
    return Field("text", default, required)


def group(fields, nullable=False, default=None):
    return Field("object", default, fields=fields, nullable=nullable)


def items(item_field, default=None):
    return Field("list", default if default is not None else [], item=item_field)


def check(value, fields, source, path=""):
    """Validates the object `value` against `fields`; returns a new dict with
    defaults filled in."""
    if not isinstance(value, dict):
        raise DescriptionError("%s: %s must be an object, got %s" % (source, path or "the file", _kind(value)))
    unknown = sorted(set(value) - set(fields))
    if unknown:
        raise DescriptionError("%s: unknown field %s (known: %s)"
                               % (source, _join(path, unknown[0]), ", ".join(sorted(fields))))
    out = {}
    for name, spec in fields.items():
        where = _join(path, name)
        if name not in value:
            if spec.required:
                raise DescriptionError("%s: missing required field %s" % (source, where))
            out[name] = _default(spec)
            continue
        out[name] = _check_one(value[name], spec, source, where)
    return out


def _default(spec):
    if spec.kind == "object" and spec.default is None and not spec.nullable:
        return {n: _default(s) for n, s in spec.fields.items()}
    if isinstance(spec.default, (list, dict)):
        return type(spec.default)(spec.default)
    return spec.default


def _check_one(v, spec, source, where):
    if v is None:
        if spec.nullable or spec.default is None and not spec.required:
            return None
        raise DescriptionError("%s: %s may not be null" % (source, where))
    if spec.kind == "color":
        if not isinstance(v, str) or not _COLOR.match(v):
            raise DescriptionError("%s: %s must be a colour like \"#c81e1e\", got %r" % (source, where, v))
        return v.lower()
    if spec.kind == "choice":
        if v not in spec.choices:
            raise DescriptionError("%s: %s is %r, not one of %s"
                                   % (source, where, v, ", ".join(map(str, spec.choices))))
        return v
    if spec.kind == "number":
        if isinstance(v, bool) or not isinstance(v, (int, float)):
            raise DescriptionError("%s: %s must be a number, got %s" % (source, where, _kind(v)))
        if not spec.lo <= v <= spec.hi:
            raise DescriptionError("%s: %s is %g, outside %g .. %g" % (source, where, v, spec.lo, spec.hi))
        return float(v)
    if spec.kind == "bool":
        if not isinstance(v, bool):
            raise DescriptionError("%s: %s must be true or false, got %r" % (source, where, v))
        return v
    if spec.kind == "text":
        if not isinstance(v, str):
            raise DescriptionError("%s: %s must be a string, got %s" % (source, where, _kind(v)))
        return v
    if spec.kind == "object":
        return check(v, spec.fields, source, where)
    if spec.kind == "list":
        if not isinstance(v, list):
            raise DescriptionError("%s: %s must be a list, got %s" % (source, where, _kind(v)))
        return [_check_one(x, spec.item, source, "%s[%d]" % (where, i)) for i, x in enumerate(v)]
    raise AssertionError("unknown field kind " + spec.kind)


def _join(path, name):
    return "%s.%s" % (path, name) if path else name


def _kind(v):
    return {dict: "an object", list: "a list", str: "a string", bool: "a boolean",
            int: "a number", float: "a number", type(None): "null"}.get(type(v), type(v).__name__)
