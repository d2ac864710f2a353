#!/usr/bin/perl
# A second reader of our table files for the tests, built on the Perl XBase modules (Debian's
# libdbd-xbase-perl) rather than on our engine. It prints JSON, one object a line.
#
#   xbase-dump.pl [--encoding=E] [--raw] TABLE.dbf
#       {"kind":"table", ...}    header: type byte, date, record counts, flags, code-page mark,
#                                whether the 0x1A end mark follows the last record
#       {"kind":"field", ...}    one per field descriptor
#       {"kind":"record", ...}   one per record: recno, deleted, values (and raw with --raw)
#   xbase-dump.pl --cdx FILE.cdx                        {"kind":"tags","tags":[...]}
#   xbase-dump.pl [--type=T] --cdx FILE.cdx --tag NAME [TABLE.dbf]
#       {"kind":"tag", ...}      key and FOR expressions, key length, options, key type
#       {"kind":"key", ...}      one per key in index order: seq, recno, key_hex, key
#
# --encoding: "auto" (the default) takes the code page from the table's mark, cp950 when the
# mark is 0 or unknown; "raw" prints text as hex; any other name is given to Encode.
# --type: the key type (C N I D L) of the tag; by default the type of the table's field when
# the key expression is a field name, otherwise C.
#
# Anything that cannot be read ends the script with a message and a non-zero exit code, and a
# missing module does too: the tests rely on that.
use strict;
use warnings;
use Encode ();
use Getopt::Long;
use JSON::PP;
use XBase;
use XBase::Index;

my %opt = (encoding => 'auto', raw => 0);
GetOptions(\%opt, 'encoding=s', 'raw', 'cdx=s', 'tag=s', 'type=s')
    or die "usage: $0 [--encoding=E] [--raw] TABLE.dbf | --cdx FILE [--tag NAME [TABLE.dbf]]\n";
my $table_path = shift @ARGV;
die "$0: no table and no index given\n" unless defined $table_path || defined $opt{cdx};

my $json = JSON::PP->new->canonical(1)->utf8(1);
binmode STDOUT;

sub emit { print $json->encode(shift), "\n" }

sub file_bytes {
    my ($path, $at, $length) = @_;
    open my $in, '<:raw', $path or die "$path: $!\n";
    seek $in, $at, 0 or die "$path: $!\n";
    my $bytes = '';
    read $in, $bytes, $length;
    close $in;
    return $bytes;
}

# Code-page marks of the header's byte 29 and the Encode names they stand for.
my %code_page_of_mark = (
    0x01 => 'cp437', 0x02 => 'cp850', 0x03 => 'cp1252', 0x4d => 'cp936', 0x4e => 'cp949',
    0x4f => 'cp950', 0x57 => 'cp1252', 0x64 => 'cp852', 0x65 => 'cp866', 0x78 => 'cp950',
    0x79 => 'cp949', 0x7a => 'cp936', 0x7b => 'cp932', 0x7c => 'cp874', 0xc8 => 'cp1250',
    0xc9 => 'cp1251',
);
if ($opt{encoding} eq 'auto') {
    my $mark = defined $table_path ? unpack('C', file_bytes($table_path, 29, 1)) : 0;
    $opt{encoding} = $code_page_of_mark{$mark} // 'cp950';
}

sub text_of {
    my ($bytes) = @_;
    return unpack('H*', $bytes) if $opt{encoding} eq 'raw';
    return Encode::decode($opt{encoding}, $bytes, Encode::FB_PERLQQ);
}

# Julian day number to a calendar date (Fliegel and Van Flandern).
sub calendar_date {
    my ($jd) = @_;
    my $l = $jd + 68569;
    my $n = int(4 * $l / 146097);
    $l -= int((146097 * $n + 3) / 4);
    my $i = int(4000 * ($l + 1) / 1461001);
    $l = $l - int(1461 * $i / 4) + 31;
    my $j = int(80 * $l / 2447);
    my $day = $l - int(2447 * $j / 80);
    $l = int($j / 11);
    return (100 * ($n - 49) + $i + $l, $j + 2 - 12 * $l, $day);
}

sub date_time_text {
    my ($jd, $ms) = @_;
    return undef if $jd == 0 && $ms == 0;
    my $text = sprintf '%04d-%02d-%02dT%02d:%02d:%02d', calendar_date($jd), int($ms / 3600000),
        int($ms / 60000) % 60, int($ms / 1000) % 60;
    $text .= sprintf '.%03d', $ms % 1000 if $ms % 1000;
    return $text;
}

# A field's value for JSON. XBase decodes C, N, F, L and memo fields; the binary types are taken
# from the stored bytes, where XBase reads I unsigned, Y as a float and T as epoch seconds.
sub field_value {
    my ($type, $value, $bytes) = @_;
    if ($type eq 'C') {
        my $text = text_of($value);
        $text =~ s/ +\z//;
        return $text;
    }
    return defined $value ? text_of($value) : '' if $type eq 'M';
    return defined $value ? $value + 0 : undef if $type eq 'N' || $type eq 'F';
    return defined $value ? ($value ? JSON::PP::true : JSON::PP::false) : undef if $type eq 'L';
    return $bytes =~ /\A(\d{4})(\d\d)(\d\d)\z/ ? "$1-$2-$3" : undef if $type eq 'D';
    return unpack('l<', $bytes) if $type eq 'I';
    return unpack('d<', $bytes) if $type eq 'B' && length $bytes == 8;
    if ($type eq 'Y') {
        my $units = unpack('q<', $bytes);
        my $sign = $units < 0 ? '-' : '';
        $units = -$units if $units < 0;
        return sprintf '%s%d.%04d', $sign, int($units / 10000), $units % 10000;
    }
    return date_time_text(unpack('l< l<', $bytes)) if $type eq 'T';
    return unpack('H*', $bytes);
}

sub dump_table {
    my ($path) = @_;
    my $table = XBase->new(name => $path) or die XBase->errstr;
    my ($type, $yy, $mm, $dd, $records, $header_length, $record_length) =
        unpack 'C4 V v v', file_bytes($path, 0, 12);
    my $head = file_bytes($path, 0, 32);
    emit({
        kind            => 'table',
        file            => $path,
        type_byte       => sprintf('0x%02x', $type),
        last_update     => [$yy, $mm, $dd],
        records         => $records,
        records_by_size => int(((-s $path) - $header_length) / $record_length),
        header_len      => $header_length,
        record_len      => $record_length,
        table_flags     => sprintf('0x%02x', unpack('C', substr($head, 28, 1))),
        codepage_mark   => sprintf('0x%02x', unpack('C', substr($head, 29, 1))),
        encoding        => $opt{encoding},
        eof_marker      => file_bytes($path, $header_length + $records * $record_length, 1) eq "\x1a"
            ? JSON::PP::true : JSON::PP::false,
    });

    my @names   = $table->field_names;
    my @types   = $table->field_types;
    my @lengths = $table->field_lengths;
    my @offsets;
    my $at = 1;    # after the deletion mark; XBase lays the fields out back to back
    for my $i (0 .. $#names) {
        my $descriptor = file_bytes($path, 32 + 32 * $i, 32);
        push @offsets, $at;
        emit({
            kind     => 'field',
            n        => $i + 1,
            name     => $names[$i],
            type     => $types[$i],
            length   => $lengths[$i] + 0,
            decimals => ($table->field_decimals)[$i] + 0,
            offset   => $at,
            flags    => sprintf('0x%02x', unpack('C', substr($descriptor, 18, 1))),
        });
        $at += $lengths[$i];
    }

    for my $r (0 .. $table->last_record) {
        my ($deleted, @values) = $table->get_record($r);
        die $table->errstr unless defined $deleted;
        my $record = $table->read_record($r);
        my (%values, %raw);
        for my $i (0 .. $#names) {
            next if $types[$i] eq '0';    # the hidden null-flags field
            my $bytes = substr($record, $offsets[$i], $lengths[$i]);
            $values{$names[$i]} = field_value($types[$i], $values[$i], $bytes);
            $raw{$names[$i]} = unpack('H*', $bytes) if $opt{raw};
        }
        my $line = {
            kind    => 'record',
            recno   => $r + 1,
            deleted => $deleted ? JSON::PP::true : JSON::PP::false,
            values  => \%values,
        };
        $line->{raw} = \%raw if $opt{raw};
        emit($line);
    }
    $table->close;
}

# A numeric key: eight bytes of a double made to sort as unsigned bytes (sign bit set for
# zero and above, every bit inverted below zero).
sub key_number {
    my ($bytes) = @_;
    if (ord($bytes) & 0x80) { substr($bytes, 0, 1) = chr(ord($bytes) & 0x7f) }
    else                    { $bytes = ~$bytes }
    return unpack('d>', $bytes);
}

sub key_value {
    my ($type, $bytes) = @_;
    if ($type eq 'C') {
        (my $text = $bytes) =~ s/ +\z//;
        return text_of($text);
    }
    return $bytes eq 'T' ? JSON::PP::true : JSON::PP::false if $type eq 'L';
    return unpack('N', $bytes) - 2**31 if $type eq 'I' || length $bytes == 4;
    my $number = key_number($bytes);
    return $number unless $type eq 'D';
    return undef if $number == 0;
    return sprintf '%04d-%02d-%02d', calendar_date(int $number);
}

sub key_type_of {
    my ($key_expr, $dbf) = @_;
    return $opt{type} if defined $opt{type};
    return 'C' unless defined $dbf;
    my $table = XBase->new(name => $dbf, ignorememo => 1) or die XBase->errstr;
    my $name = uc $key_expr;
    my $type = $table->field_type($name) // $table->field_type(substr $name, 0, 10);
    $table->close;
    $type //= 'C';
    return $type =~ /\A[FBY]\z/ ? 'N' : $type;
}

sub dump_index {
    my ($cdx, $tag, $dbf) = @_;
    unless (defined $tag) {
        my $top = XBase::Index->new($cdx, type => 'C') or die XBase::Index->errstr;
        emit({kind => 'tags', file => $cdx, tags => [$top->tags]});
        return;
    }
    # Opened as a character tag, XBase hands back the stored bytes of every key; they are typed
    # here. XBase warns on some pages it decodes; the keys it gives are whole.
    local $SIG{__WARN__} = sub { };
    my $index = XBase::Index->new($cdx, tag => $tag, type => 'C') or die XBase::Index->errstr;
    my $length = $index->{key_length};
    my $options = $index->{index_options};
    my $type = key_type_of($index->{key_string}, $dbf);
    emit({
        kind       => 'tag',
        file       => $cdx,
        tag        => $tag,
        key_expr   => $index->{key_string},
        for_expr   => $index->{for_string},
        key_len    => $length + 0,
        options    => sprintf('0x%02x', $options),
        descending => $index->{sort_order} ? 1 : 0,
        key_type   => $type,
    });
    my $nullable = $options & 0x02;    # such keys start with a 0x00 (null) or 0x80 byte
    my $fill = $type eq 'C' ? ' ' : "\0";
    my $seq = 0;
    $index->prepare_select;
    while (my ($key, $recno) = $index->fetch) {
        my $empty = $key eq '';
        # XBase rebuilds the trailing bytes of a leaf key, and the leading bytes it shares with
        # the key before it, as NUL; in a character key they were blanks.
        if ($type eq 'C') {
            my $from = $nullable ? 1 : 0;
            substr($key, $from) =~ tr/\0/ / if length $key > $from;
        }
        $key .= $fill x ($length - length $key);
        my $body = $nullable ? substr($key, 1) : $key;
        my $null = $nullable && ($empty || substr($key, 0, 1) eq "\0");
        emit({
            kind    => 'key',
            seq     => ++$seq,
            recno   => $recno + 0,
            key_hex => unpack('H*', $key),
            key     => $null ? undef : key_value($type, $body),
        });
    }
    die $index->errstr if $index->errstr;
}

if (defined $opt{cdx}) { dump_index($opt{cdx}, $opt{tag}, $table_path) }
else                   { dump_table($table_path) }
