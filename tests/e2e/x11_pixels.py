"""Reads pixels of an X display's root window straight from the X server.

A minimal X11 client on the display's local socket: the connection setup and one request,
GetImage. It needs no X library and no screenshot tool, and reading a few pixels costs one
round trip, so the walk can poll the screen cheaply.
"""

import socket
import struct

_GET_IMAGE = 73
_Z_PIXMAP = 2
_GENERIC_EVENT = 35


def _padded(length):
    return (length + 3) & ~3


class ScreenReader:
    """Reads the colours shown on screen 0 of a local X display."""

    def __init__(self, display_number):
        self._socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self._socket.connect(f"/tmp/.X11-unix/X{display_number}")
        # Little-endian client, protocol 11.0, no authorisation.
        self._socket.sendall(struct.pack("<BxHHHHxx", ord("l"), 11, 0, 0, 0))
        head = self._receive(8)
        status, extra_words = head[0], struct.unpack_from("<H", head, 6)[0]
        body = self._receive(extra_words * 4)
        if status != 1:
            reason = body[: head[1]].decode("latin-1", "replace")
            raise ConnectionError(f"X server refused the connection: {reason}")
        self._parse_setup(body)

    def _receive(self, count):
        data = bytearray()
        while len(data) < count:
            chunk = self._socket.recv(count - len(data))
            if not chunk:
                raise ConnectionError("X server closed the connection")
            data += chunk
        return bytes(data)

    def _next_reply(self):
        # Events that every client gets (MappingNotify when xdotool remaps a key to type a
        # character) may come before the reply: pass over them.
        while True:
            packet = self._receive(32)
            if packet[0] in (0, 1):
                return packet
            if packet[0] & 0x7F == _GENERIC_EVENT:
                self._receive(struct.unpack_from("<I", packet, 4)[0] * 4)

    def _parse_setup(self, body):
        vendor_length = struct.unpack_from("<H", body, 16)[0]
        format_count = body[21]
        offset = 32 + _padded(vendor_length)
        bits_per_pixel = {}
        for _ in range(format_count):
            depth, bpp = body[offset], body[offset + 1]
            bits_per_pixel[depth] = bpp
            offset += 8
        # The first screen: root window, size, depth, and the masks of its visual.
        self.root, = struct.unpack_from("<I", body, offset)
        self.width, self.height = struct.unpack_from("<HH", body, offset + 20)
        root_visual, = struct.unpack_from("<I", body, offset + 32)
        self.depth, depth_count = body[offset + 38], body[offset + 39]
        offset += 40
        masks = None
        for _ in range(depth_count):
            visual_count, = struct.unpack_from("<H", body, offset + 2)
            offset += 8
            for _ in range(visual_count):
                visual_id, = struct.unpack_from("<I", body, offset)
                if visual_id == root_visual:
                    masks = struct.unpack_from("<III", body, offset + 8)
                offset += 24
        if masks is None or bits_per_pixel.get(self.depth) != 32 or body[22] != 0:
            raise ConnectionError("the walk needs a 24-bit true-colour screen, pixels least significant byte first")
        self._masks = masks

    def _channel(self, value, mask):
        shift = (mask & -mask).bit_length() - 1
        return (value & mask) >> shift

    def region(self, left, top, width, height):
        """The colours of a screen rectangle as rows of (red, green, blue)."""
        request = struct.pack("<BBHIhhHHI", _GET_IMAGE, _Z_PIXMAP, 5, self.root, left, top,
                              width, height, 0xFFFFFFFF)
        self._socket.sendall(request)
        head = self._next_reply()
        if head[0] == 0:
            raise ValueError(f"GetImage failed with X error {head[1]} "
                             f"for {width}x{height} at {left},{top}")
        data = self._receive(struct.unpack_from("<I", head, 4)[0] * 4)
        pixels = struct.unpack_from(f"<{width * height}I", data)
        red, green, blue = self._masks
        return [[(self._channel(p, red), self._channel(p, green), self._channel(p, blue))
                 for p in pixels[row * width:(row + 1) * width]] for row in range(height)]

    def pixel(self, x, y):
        return self.region(x, y, 1, 1)[0][0]

    def close(self):
        self._socket.close()
