#!/usr/bin/env python3
"""Writes a one-page file encrypted with the standard handler (revision 4,
128-bit key, empty user password) whose attachment is under a crypt filter of
its own (/EFF), apart from the strings (/StrF) and streams (/StmF); an
attachment under the streams' cipher shares their filter.

Usage: make_eff_fixture.py OUT.pdf STMF STRF EFF
where each of STMF, STRF, EFF is one of Identity, AESV2, V2. The attachment
is "note.txt" with the bytes printed by --attachment; the page fills a blue
square, so a wrong stream key shows as an empty page.

Encrypts on its own (MD5 and RC4 here, AES through the cryptography module),
so that a reader's result is checked against other code than its own.
"""
import hashlib
import sys

from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

PAD = bytes.fromhex("28BF4E5E4E758A4164004E56FFFA01082E2E00B6D0683E802F0CA9FE6453697A")
ID0 = bytes(range(16))
OWNER = b"owner"
P = -4
ATTACHMENT = b"attached line 1\nattached line 2\n" + bytes([0, 1, 2, 0xFF, 0xFE]) + b" binary tail\n"
CONTENT = b"0 0 1 rg 20 20 60 60 re f\n"


def rc4(key, data):
    s = list(range(256))
    j = 0
    for i in range(256):
        j = (j + s[i] + key[i % len(key)]) % 256
        s[i], s[j] = s[j], s[i]
    out = bytearray()
    i = j = 0
    for b in data:
        i = (i + 1) % 256
        j = (j + s[i]) % 256
        s[i], s[j] = s[j], s[i]
        out.append(b ^ s[(s[i] + s[j]) % 256])
    return bytes(out)


def padded(password):
    return (password + PAD)[:32]


def owner_entry():
    key = hashlib.md5(padded(OWNER)).digest()
    for _ in range(50):
        key = hashlib.md5(key).digest()
    data = rc4(key, padded(b""))
    for i in range(1, 20):
        data = rc4(bytes(k ^ i for k in key), data)
    return data


def file_key(o):
    key = hashlib.md5(padded(b"") + o + (P & 0xFFFFFFFF).to_bytes(4, "little") + ID0).digest()
    for _ in range(50):
        key = hashlib.md5(key[:16]).digest()
    return key[:16]


def user_entry(key):
    data = rc4(key, hashlib.md5(PAD + ID0).digest())
    for i in range(1, 20):
        data = rc4(bytes(k ^ i for k in key), data)
    return data + bytes(16)


def encrypt(method, key, num, data):
    if method == "Identity":
        return data
    salt = b"sAlT" if method == "AESV2" else b""
    object_key = hashlib.md5(key + num.to_bytes(3, "little") + (0).to_bytes(2, "little") + salt).digest()[:16]
    if method == "V2":
        return rc4(object_key, data)
    iv = hashlib.md5(b"iv" + num.to_bytes(4, "little") + data).digest()
    pad = 16 - len(data) % 16
    encryptor = Cipher(algorithms.AES(object_key), modes.CBC(iv)).encryptor()
    return iv + encryptor.update(data + bytes([pad]) * pad) + encryptor.finalize()


def hexstr(data):
    return b"<" + data.hex().encode() + b">"


def main():
    if len(sys.argv) == 2 and sys.argv[1] == "--attachment":
        sys.stdout.buffer.write(ATTACHMENT)
        return
    out, stmf, strf, eff = sys.argv[1:5]
    o = owner_entry()
    key = file_key(o)
    u = user_entry(key)

    def filter_name(method):
        return {"Identity": "Identity", "AESV2": "AESCF", "V2": "RC4CF"}[method]

    # A file that encrypts its attachments alone names their filter StdCF,
    # as writers of such files do; otherwise the filter has a name of its own.
    eff_name = b"StdCF" if stmf == strf == "Identity" else b"EFFCF"

    def string(num, text):
        return hexstr(encrypt(strf, key, num, text))

    eff_filter = filter_name(eff)
    cf = (b"/CF << /AESCF << /Type /CryptFilter /CFM /AESV2 /Length 16 /AuthEvent /DocOpen >>"
          b" /RC4CF << /Type /CryptFilter /CFM /V2 /Length 16 /AuthEvent /DocOpen >>")
    if eff != "Identity" and eff != stmf:
        # The filter of attachments alone, opened when the attachment is.
        # Under the cipher of the streams, attachments share their filter.
        eff_filter = eff_name.decode()
        cf += (b" /" + eff_name + b" << /Type /CryptFilter /CFM /" + eff.encode() +
               b" /Length 16 /AuthEvent /EFOpen >>")
    cf += b" >>"
    attachment = encrypt(eff, key, 6, ATTACHMENT)
    content = encrypt(stmf, key, 4, CONTENT)
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R /Names << /EmbeddedFiles << /Names [" + string(1, b"note.txt") +
        b" 5 0 R] >> >> >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R >>",
        b"<< /Length " + str(len(content)).encode() + b" >>\nstream\n" + content + b"\nendstream",
        b"<< /Type /Filespec /F " + string(5, b"note.txt") + b" /UF " + string(5, b"note.txt") +
        b" /EF << /F 6 0 R >> >>",
        b"<< /Type /EmbeddedFile /Length " + str(len(attachment)).encode() + b" /Params << /Size " +
        str(len(ATTACHMENT)).encode() + b" >> >>\nstream\n" + attachment + b"\nendstream",
        b"<< /Filter /Standard /V 4 /R 4 /Length 128 " + cf + b" /StmF /" + filter_name(stmf).encode() +
        b" /StrF /" + filter_name(strf).encode() + b" /EFF /" + eff_filter.encode() + b" /O " + hexstr(o) +
        b" /U " + hexstr(u) + b" /P " + str(P).encode() + b" >>",
    ]
    body = b"%PDF-1.7\n%\xe2\xe3\xcf\xd3\n"
    offsets = []
    for number, text in enumerate(objects, 1):
        offsets.append(len(body))
        body += str(number).encode() + b" 0 obj\n" + text + b"\nendobj\n"
    xref = len(body)
    body += b"xref\n0 " + str(len(objects) + 1).encode() + b"\n0000000000 65535 f\r\n"
    for offset in offsets:
        body += b"%010d 00000 n\r\n" % offset
    body += (b"trailer\n<< /Size " + str(len(objects) + 1).encode() + b" /Root 1 0 R /Encrypt 7 0 R /ID [" +
             hexstr(ID0) + b" " + hexstr(ID0) + b"] >>\nstartxref\n" + str(xref).encode() + b"\n%%EOF\n")
    with open(out, "wb") as f:
        f.write(body)


if __name__ == "__main__":
    main()
