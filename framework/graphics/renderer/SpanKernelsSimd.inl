// The vector inner loops, written once over a register abstraction V and included by the
// AVX2 and AVX-512 translation units inside their target region and anonymous namespace
// (so nothing compiled for a wider unit can leak into the baseline code).
//
// V provides: R (register), N (pixels per register), Load/LoadN/Store/StoreN, Set32/Set16/
// Set64, Lane (a 128-bit pattern in every lane), Zero, Lo/Hi (bytes to 16-bit words, per
// 128-bit lane), Pack (words to bytes, saturating), Mul16, MulHi16, Add16, AddSat8, Add32,
// Sub32, Or, And, Xor, Shuffle8, Unpack16Lo/Hi (interleave the words of two registers),
// Shuffle32<imm>, Sra32, Srl32, Sll32, Srl16, Sll16, Min32, Max32, InRange32 (all ones where
// lo <= x < hi), Madd16, PackS32, MulLo32, Iota, AllZeroAlpha, AllOpaque, Gather32 and
// GatherPairs (the layout described at SampleBilinear); and lane masks M with FirstM (the
// first n lanes), InRangeM, AndM, NoneM and GatherM (masked-off lanes are not read; they
// come out 0).

// Pixels before `p` reaches a register-sized boundary (at most n): the loops do these first
// so that their full-width stores never straddle two cache lines.
inline int HeadCount(const uint32_t* p, int n) {
    int head = int((0 - (uintptr_t(p) >> 2)) & uintptr_t(V::N - 1));
    return head < n ? head : n;
}

// Div255 of 16-bit lanes holding at most 255 * 255: ((x + 128) * 257) >> 16.
inline R Div255(R x) { return V::MulHi16(V::Add16(x, V::Set16(128)), V::Set16(257)); }

// The blends keep every pixel in its 32-bit place: the even bytes (blue, red) and the odd
// bytes (green, alpha) are taken as 16-bit words, multiplied and joined again, which needs
// none of the unpacking and packing shuffles that compete for one execution port.
inline R EvenMask() { return V::Set32(0x00FF00FFu); }
inline R Even(R x) { return V::And(x, EvenMask()); }
inline R Odd(R x) { return V::Srl16(x, 8); }
inline R Join(R even, R odd) { return V::Or(even, V::Sll16(odd, 8)); }
// Each pixel's alpha in both of its words.
inline R AlphaPair(R x) {
    return V::Shuffle8(x, V::Lane(_mm_setr_epi8(3, -128, 3, -128, 7, -128, 7, -128, 11, -128,
                                                11, -128, 15, -128, 15, -128)));
}
// 255 in the alpha's word (the upper odd word): multiplied by a, it gives the alpha sum.
inline R AlphaWord255() { return V::Set32(0x00FF0000u); }

// Channel-wise Div255(x * t), with the tint split into its even and odd words.
inline R MultiplyVec(R x, R tEven, R tOdd) {
    return Join(Div255(V::Mul16(Even(x), tEven)), Div255(V::Mul16(Odd(x), tOdd)));
}

// Straight to premultiplied.
inline R PremultiplyVec(R s) {
    R a = AlphaPair(s);
    return Join(Div255(V::Mul16(Even(s), a)), Div255(V::Mul16(V::Or(Odd(s), AlphaWord255()), a)));
}

// Straight source over the destination, normal mode.
inline R NormalVec(R s, R d) {
    R a = AlphaPair(s), ia = V::Xor(a, EvenMask());
    R even = Div255(V::Add16(V::Mul16(Even(s), a), V::Mul16(Even(d), ia)));
    R odd = Div255(V::Add16(V::Mul16(V::Or(Odd(s), AlphaWord255()), a), V::Mul16(Odd(d), ia)));
    return Join(even, odd);
}

// Premultiplied source over the destination: p + Div255(d * (255 - p's alpha)).
inline R PremulNormalVec(R p, R d) {
    R ia = V::Xor(AlphaPair(p), EvenMask());
    return V::AddSat8(Join(Div255(V::Mul16(Even(d), ia)), Div255(V::Mul16(Odd(d), ia))), p);
}

struct TintWords {
    R mEven, mOdd;
    explicit TintWords(uint32_t tint) : mEven(Even(V::Set32(tint))), mOdd(Odd(V::Set32(tint))) {}
};

inline R LoadSome(const uint32_t* p, int n) { return n == V::N ? V::Load(p) : V::LoadN(p, n); }
inline void StoreSome(uint32_t* p, R v, int n) {
    if (n == V::N) V::Store(p, v);
    else V::StoreN(p, v, n);
}

template <bool Tinted>
inline void BlendNormalStep(uint32_t* dst, R s, const TintWords& t, int n) {
    if (V::AllZeroAlpha(s)) return;
    if (Tinted) s = MultiplyVec(s, t.mEven, t.mOdd);
    else if (n == V::N && V::AllOpaque(s)) {
        V::Store(dst, s);
        return;
    }
    StoreSome(dst, NormalVec(s, LoadSome(dst, n)), n);
}

template <bool Tinted>
inline void BlendAddStep(uint32_t* dst, R s, const TintWords& t, int n) {
    if (V::AllZeroAlpha(s)) return;
    if (Tinted) s = MultiplyVec(s, t.mEven, t.mOdd);
    StoreSome(dst, V::AddSat8(LoadSome(dst, n), PremultiplyVec(s)), n);
}

template <bool Tinted>
inline void BlendPremulNormalStep(uint32_t* dst, R p, const TintWords& t, int n) {
    if (Tinted) p = MultiplyVec(p, t.mEven, t.mOdd);
    if (V::AllZeroAlpha(p)) return;
    if (n == V::N && V::AllOpaque(p)) {
        V::Store(dst, p);
        return;
    }
    StoreSome(dst, PremulNormalVec(p, LoadSome(dst, n)), n);
}

template <bool Tinted>
inline void BlendPremulAddStep(uint32_t* dst, R p, const TintWords& t, int n) {
    if (Tinted) p = MultiplyVec(p, t.mEven, t.mOdd);
    if (V::AllZeroAlpha(p)) return;
    StoreSome(dst, V::AddSat8(LoadSome(dst, n), p), n);
}

// One row: a head up to the register boundary of dst, whole registers, a tail.
#define FEN_BLEND_ROW(Step)                                                      \
    TintWords t(tint);                                                           \
    int i = HeadCount(dst, n);                                                   \
    if (i > 0) Step<Tinted>(dst, V::LoadN(src, i), t, i);                        \
    for (; i + V::N <= n; i += V::N) Step<Tinted>(dst + i, V::Load(src + i), t, V::N); \
    if (i < n) Step<Tinted>(dst + i, V::LoadN(src + i, n - i), t, n - i);

template <bool Tinted>
void BlendStraightNormal(uint32_t* dst, const uint32_t* src, int n, uint32_t tint) {
    FEN_BLEND_ROW(BlendNormalStep)
}

template <bool Tinted>
void BlendStraightAdd(uint32_t* dst, const uint32_t* src, int n, uint32_t tint) {
    FEN_BLEND_ROW(BlendAddStep)
}

template <bool Tinted>
void BlendPremulNormal(uint32_t* dst, const uint32_t* src, int n, uint32_t tint) {
    FEN_BLEND_ROW(BlendPremulNormalStep)
}

template <bool Tinted>
void BlendPremulAdd(uint32_t* dst, const uint32_t* src, int n, uint32_t tint) {
    FEN_BLEND_ROW(BlendPremulAddStep)
}

#undef FEN_BLEND_ROW

// Div255(c * a + d * (255 - a)): k holds c * a + 128 per word, ia = 255 - a.
inline R FillNormalVec(R d, R kEven, R kOdd, R ia) {
    R m = V::Set16(257);
    R even = V::MulHi16(V::Add16(V::Mul16(Even(d), ia), kEven), m);
    R odd = V::MulHi16(V::Add16(V::Mul16(Odd(d), ia), kOdd), m);
    return Join(even, odd);
}

void FillNormal(uint32_t* dst, int n, uint32_t colour) {
    uint32_t a = colour >> 24;
    int i = HeadCount(dst, n);
    if (a == 255) {
        R c = V::Set32(colour);
        if (i > 0) V::StoreN(dst, c, i);
        for (; i + V::N <= n; i += V::N) V::Store(dst + i, c);
        if (i < n) V::StoreN(dst + i, c, n - i);
        return;
    }
    auto word = [a](uint32_t c) { return c * a + 128; };
    R kEven = V::Set32(word(colour & 0xFF) | (word((colour >> 16) & 0xFF) << 16));
    R kOdd = V::Set32(word((colour >> 8) & 0xFF) | (word(255) << 16));
    R ia = V::Set16(uint16_t(255 - a));
    if (i > 0) V::StoreN(dst, FillNormalVec(V::LoadN(dst, i), kEven, kOdd, ia), i);
    for (; i + V::N <= n; i += V::N)
        V::Store(dst + i, FillNormalVec(V::Load(dst + i), kEven, kOdd, ia));
    if (i < n) V::StoreN(dst + i, FillNormalVec(V::LoadN(dst + i, n - i), kEven, kOdd, ia), n - i);
}

void FillAdd(uint32_t* dst, int n, uint32_t colour) {
    R p = V::Set32(PixelMath::Premultiply(colour));
    int i = HeadCount(dst, n);
    if (i > 0) V::StoreN(dst, V::AddSat8(V::LoadN(dst, i), p), i);
    for (; i + V::N <= n; i += V::N) V::Store(dst + i, V::AddSat8(V::Load(dst + i), p));
    if (i < n) V::StoreN(dst + i, V::AddSat8(V::LoadN(dst + i, n - i), p), n - i);
}

void SampleNearest(uint32_t* out, const SampleSource& src, const SampleSpan& span) {
    const Rect& r = src.mRect;
    R u = V::Add32(V::Set32(uint32_t(span.mU)), V::MulLo32(V::Iota(), V::Set32(uint32_t(span.mDU))));
    R v = V::Add32(V::Set32(uint32_t(span.mV)), V::MulLo32(V::Iota(), V::Set32(uint32_t(span.mDV))));
    R stepU = V::Set32(uint32_t(span.mDU) * V::N), stepV = V::Set32(uint32_t(span.mDV) * V::N);
    R x0 = V::Set32(uint32_t(r.mX)), x1 = V::Set32(uint32_t(r.Right()));
    R y0 = V::Set32(uint32_t(r.mY)), y1 = V::Set32(uint32_t(r.Bottom()));
    R xMax = V::Set32(uint32_t(r.Right() - 1)), yMax = V::Set32(uint32_t(r.Bottom() - 1));
    R stride = V::Set32(uint32_t(src.mStride));
    for (int i = 0; i < span.mCount; i += V::N) {
        R x = V::Sra32(u, 16), y = V::Sra32(v, 16);
        R valid = V::Set32(0xFFFFFFFFu);
        if (!src.mClampEdges) valid = V::And(V::InRange32(x, x0, x1), V::InRange32(y, y0, y1));
        x = V::Min32(V::Max32(x, x0), xMax);
        y = V::Min32(V::Max32(y, y0), yMax);
        R px = V::Gather32(src.mBits, V::Add32(V::MulLo32(y, stride), x));
        V::Store(out + i, V::And(px, valid));
        u = V::Add32(u, stepU);
        v = V::Add32(v, stepV);
    }
}

// Bilinear sampling of premultiplied texels. Each pixel fetches two 64-bit pairs (top and
// bottom row). GatherPairs puts pixels 0, 1 of every group of four in the first register and
// 2, 3 in the second, so that after the byte interleave Lo/Hi of a register hold pixels
// 4k, 4k+1 (or 4k+2, 4k+3) in lane k, exactly where Shuffle32 finds their weights.
struct BilinearSampler {
    const uint32_t* mTop;
    const uint32_t* mBottom;
    bool mClamp;
    R mULo, mUHi, mVLo, mVHi;
    R mXA, mXB, mYA, mYB, mXA1, mXB1, mYA1, mYB1;
    R mStride, mC127, mC128, mRound, mInterleave;

    explicit BilinearSampler(const SampleSource& src) {
        const Rect& r = src.mRect;
        mTop = src.mBits;
        mBottom = src.mBits + src.mStride;
        mClamp = src.mClampEdges;
        mULo = V::Set32(uint32_t(r.mX) << 16), mUHi = V::Set32(uint32_t(r.Right() - 1) << 16);
        mVLo = V::Set32(uint32_t(r.mY) << 16), mVHi = V::Set32(uint32_t(r.Bottom() - 1) << 16);
        mXA = V::Set32(uint32_t(r.mX)), mXB = V::Set32(uint32_t(r.Right()));
        mYA = V::Set32(uint32_t(r.mY)), mYB = V::Set32(uint32_t(r.Bottom()));
        mXA1 = V::Set32(uint32_t(r.mX - 1)), mXB1 = V::Set32(uint32_t(r.Right() - 1));
        mYA1 = V::Set32(uint32_t(r.mY - 1)), mYB1 = V::Set32(uint32_t(r.Bottom() - 1));
        mStride = V::Set32(uint32_t(src.mStride));
        mC127 = V::Set32(127), mC128 = V::Set32(128), mRound = V::Set32(8192);
        mInterleave = V::Lane(_mm_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15));
    }

    // The samples at u, v (16.16, already moved back by half a texel).
    R At(R uu, R vv) const {
        if (mClamp) {
            uu = V::Min32(V::Max32(uu, mULo), mUHi);
            vv = V::Min32(V::Max32(vv, mVLo), mVHi);
        }
        R x = V::Sra32(uu, 16), y = V::Sra32(vv, 16);
        R fx = V::And(V::Srl32(uu, 9), mC127), fy = V::And(V::Srl32(vv, 9), mC127);
        R wx0 = V::Sub32(mC128, fx), wx1 = fx, wy0 = V::Sub32(mC128, fy), wy1 = fy;
        if (!mClamp) {
            wx0 = V::And(wx0, V::InRange32(x, mXA, mXB));
            wx1 = V::And(wx1, V::InRange32(x, mXA1, mXB1));
            wy0 = V::And(wy0, V::InRange32(y, mYA, mYB));
            wy1 = V::And(wy1, V::InRange32(y, mYA1, mYB1));
            x = V::Min32(V::Max32(x, mXA1), mXB1);
            y = V::Min32(V::Max32(y, mYA1), mYB1);
        }
        // Weight products fit 15 bits, so 16-bit multiplies on the 32-bit lanes suffice.
        R wTop = V::Or(V::Mul16(wx0, wy0), V::Sll32(V::Mul16(wx1, wy0), 16));
        R wBot = V::Or(V::Mul16(wx0, wy1), V::Sll32(V::Mul16(wx1, wy1), 16));
        R idx = V::Add32(V::MulLo32(y, mStride), x);
        R t1, t2, b1, b2;
        V::GatherPairs(mTop, idx, t1, t2);
        V::GatherPairs(mBottom, idx, b1, b2);
        t1 = V::Shuffle8(t1, mInterleave);
        t2 = V::Shuffle8(t2, mInterleave);
        b1 = V::Shuffle8(b1, mInterleave);
        b2 = V::Shuffle8(b2, mInterleave);
        R r0 = V::Add32(V::Madd16(V::Lo(t1), V::template Shuffle32<0x00>(wTop)),
                        V::Madd16(V::Lo(b1), V::template Shuffle32<0x00>(wBot)));
        R r1 = V::Add32(V::Madd16(V::Hi(t1), V::template Shuffle32<0x55>(wTop)),
                        V::Madd16(V::Hi(b1), V::template Shuffle32<0x55>(wBot)));
        R r2 = V::Add32(V::Madd16(V::Lo(t2), V::template Shuffle32<0xAA>(wTop)),
                        V::Madd16(V::Lo(b2), V::template Shuffle32<0xAA>(wBot)));
        R r3 = V::Add32(V::Madd16(V::Hi(t2), V::template Shuffle32<0xFF>(wTop)),
                        V::Madd16(V::Hi(b2), V::template Shuffle32<0xFF>(wBot)));
        r0 = V::Srl32(V::Add32(r0, mRound), 14);
        r1 = V::Srl32(V::Add32(r1, mRound), 14);
        r2 = V::Srl32(V::Add32(r2, mRound), 14);
        r3 = V::Srl32(V::Add32(r3, mRound), 14);
        return V::Pack(V::PackS32(r0, r1), V::PackS32(r2, r3));
    }
};

void SampleBilinear(uint32_t* out, const SampleSource& src, const SampleSpan& span) {
    const BilinearSampler sampler(src);
    R u = V::Add32(V::Set32(uint32_t(span.mU - 32768)),
                   V::MulLo32(V::Iota(), V::Set32(uint32_t(span.mDU))));
    R v = V::Add32(V::Set32(uint32_t(span.mV - 32768)),
                   V::MulLo32(V::Iota(), V::Set32(uint32_t(span.mDV))));
    R stepU = V::Set32(uint32_t(span.mDU) * V::N), stepV = V::Set32(uint32_t(span.mDV) * V::N);
    for (int i = 0; i < span.mCount; i += V::N) {
        V::Store(out + i, sampler.At(u, v));
        u = V::Add32(u, stepU);
        v = V::Add32(v, stepV);
    }
}

// The row kernels. Nearest sampling reads each pixel with one 16-bit multiply-add (the
// source is at most 16383 pixels on a side): x + y * stride from the words (x, y) of a lane.
// Lanes outside the source rectangle (unless the edges are clamped) or past the row are not
// read at all and come out transparent, which every blend leaves alone.
template <int Mode, bool Tinted>
void DrawNearest(const SpanRow* rows, int n, const SampleSource& src, int32_t du, int32_t dv,
                 uint32_t tint) {
    const Rect& r = src.mRect;
    const R offU = V::MulLo32(V::Iota(), V::Set32(uint32_t(du)));
    const R offV = V::MulLo32(V::Iota(), V::Set32(uint32_t(dv)));
    const R stepU = V::Set32(uint32_t(du) * V::N), stepV = V::Set32(uint32_t(dv) * V::N);
    const R x0 = V::Set32(uint32_t(r.mX)), x1 = V::Set32(uint32_t(r.Right()));
    const R y0 = V::Set32(uint32_t(r.mY)), y1 = V::Set32(uint32_t(r.Bottom()));
    const R xMax = V::Set32(uint32_t(r.Right() - 1)), yMax = V::Set32(uint32_t(r.Bottom() - 1));
    const R rowWords = V::Set32((uint32_t(src.mStride) << 16) | 1u);
    const R high = V::Set32(0xFFFF0000u);
    const TintWords t(tint);
    const bool clamp = src.mClampEdges;
    for (int j = 0; j < n; ++j) {
        uint32_t* d = rows[j].mDst;
        const int count = rows[j].mCount;
        R u = V::Add32(V::Set32(uint32_t(rows[j].mU)), offU);
        R v = V::Add32(V::Set32(uint32_t(rows[j].mV)), offV);
        for (int i = 0; i < count; i += V::N, u = V::Add32(u, stepU), v = V::Add32(v, stepV)) {
            V::M in = V::FirstM(count - i < V::N ? count - i : V::N);
            R idx;
            if (clamp) {
                R x = V::Min32(V::Max32(V::Sra32(u, 16), x0), xMax);
                R y = V::Min32(V::Max32(V::Sra32(v, 16), y0), yMax);
                idx = V::Madd16(V::Or(x, V::Sll32(y, 16)), rowWords);
            } else {
                in = V::AndM(in, V::AndM(V::InRangeM(V::Sra32(u, 16), x0, x1),
                                         V::InRangeM(V::Sra32(v, 16), y0, y1)));
                if (V::NoneM(in)) continue;
                idx = V::Madd16(V::Or(V::Srl32(u, 16), V::And(v, high)), rowWords);
            }
            R s = V::GatherM(src.mBits, idx, in);
            const int m = count - i < V::N ? count - i : V::N;
            if (Mode == 0) BlendNormalStep<Tinted>(d + i, s, t, m);
            else BlendAddStep<Tinted>(d + i, s, t, m);
        }
    }
}

template <int Mode, bool Tinted>
void DrawBilinear(const SpanRow* rows, int n, const SampleSource& src, int32_t du, int32_t dv,
                  uint32_t tint) {
    const BilinearSampler sampler(src);
    const R offU = V::MulLo32(V::Iota(), V::Set32(uint32_t(du)));
    const R offV = V::MulLo32(V::Iota(), V::Set32(uint32_t(dv)));
    const R stepU = V::Set32(uint32_t(du) * V::N), stepV = V::Set32(uint32_t(dv) * V::N);
    const TintWords t(tint);
    for (int j = 0; j < n; ++j) {
        uint32_t* d = rows[j].mDst;
        const int count = rows[j].mCount;
        R u = V::Add32(V::Set32(uint32_t(rows[j].mU - 32768)), offU);
        R v = V::Add32(V::Set32(uint32_t(rows[j].mV - 32768)), offV);
        for (int i = 0; i < count; i += V::N, u = V::Add32(u, stepU), v = V::Add32(v, stepV)) {
            const int m = count - i < V::N ? count - i : V::N;
            R p = sampler.At(u, v);
            if (Mode == 0) BlendPremulNormalStep<Tinted>(d + i, p, t, m);
            else BlendPremulAddStep<Tinted>(d + i, p, t, m);
        }
    }
}

inline R TintStraightVec(R p, R t) { return MultiplyVec(p, Even(t), Odd(t)); }

inline R TintPremulVec(R p, R t) {
    R premul = PremultiplyVec(t);
    return MultiplyVec(p, Even(premul), Odd(premul));
}

// Lambdas returning registers are avoided: their static thunks do not inherit the target
// options.
void TintStraightRow(uint32_t* px, const uint32_t* tints, int n) {
    int i = 0;
    for (; i + V::N <= n; i += V::N) V::Store(px + i, TintStraightVec(V::Load(px + i), V::Load(tints + i)));
    if (i < n) V::StoreN(px + i, TintStraightVec(V::LoadN(px + i, n - i), V::LoadN(tints + i, n - i)), n - i);
}

void TintPremulRow(uint32_t* px, const uint32_t* tints, int n) {
    int i = 0;
    for (; i + V::N <= n; i += V::N) V::Store(px + i, TintPremulVec(V::Load(px + i), V::Load(tints + i)));
    if (i < n) V::StoreN(px + i, TintPremulVec(V::LoadN(px + i, n - i), V::LoadN(tints + i, n - i)), n - i);
}

void PremultiplyRow(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
    for (; i + V::N <= n; i += V::N) V::Store(dst + i, PremultiplyVec(V::Load(src + i)));
    if (i < n) V::StoreN(dst + i, PremultiplyVec(V::LoadN(src + i, n - i)), n - i);
}

// Horizontal pass of a filtered stretch: every register of N pixels is stored as two,
// the first with pixels 4k, 4k+1 and the second with 4k+2, 4k+3 in lane k (the order
// GatherPairs gives), which is also the order the vertical pass reads.
void StretchHorizontal(uint32_t* out, const uint32_t* row, int32_t u, int32_t du, int32_t uLo,
                       int32_t uHi, int count) {
    R uu = V::Add32(V::Set32(uint32_t(u - 32768)), V::MulLo32(V::Iota(), V::Set32(uint32_t(du))));
    R step = V::Set32(uint32_t(du) * V::N);
    R lo = V::Set32(uint32_t(uLo)), hi = V::Set32(uint32_t(uHi));
    R c127 = V::Set32(127), c128 = V::Set32(128);
    R interleave = V::Lane(_mm_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15));
    for (int i = 0; i < count; i += V::N, uu = V::Add32(uu, step)) {
        R ub = V::Min32(V::Max32(uu, lo), hi);
        R x = V::Sra32(ub, 16), fx = V::And(V::Srl32(ub, 9), c127);
        R w = V::Or(V::Sub32(c128, fx), V::Sll32(fx, 16));
        R g1, g2;
        V::GatherPairs(row, x, g1, g2);
        g1 = V::Shuffle8(g1, interleave);
        g2 = V::Shuffle8(g2, interleave);
        R r0 = V::Madd16(V::Lo(g1), V::template Shuffle32<0x00>(w));
        R r1 = V::Madd16(V::Hi(g1), V::template Shuffle32<0x55>(w));
        R r2 = V::Madd16(V::Lo(g2), V::template Shuffle32<0xAA>(w));
        R r3 = V::Madd16(V::Hi(g2), V::template Shuffle32<0xFF>(w));
        V::Store(out + 2 * i, V::PackS32(r0, r1));
        V::Store(out + 2 * i + V::N, V::PackS32(r2, r3));
    }
}

void StretchVertical(uint32_t* out, const uint32_t* top, const uint32_t* bottom, uint32_t fy,
                     int count) {
    R w = V::Set32((128 - fy) | (fy << 16)), round = V::Set32(8192);
    for (int i = 0; i < count; i += V::N) {
        R at = V::Load(top + 2 * i), bt = V::Load(top + 2 * i + V::N);
        R ab = V::Load(bottom + 2 * i), bb = V::Load(bottom + 2 * i + V::N);
        R r0 = V::Srl32(V::Add32(V::Madd16(V::Unpack16Lo(at, ab), w), round), 14);
        R r1 = V::Srl32(V::Add32(V::Madd16(V::Unpack16Hi(at, ab), w), round), 14);
        R r2 = V::Srl32(V::Add32(V::Madd16(V::Unpack16Lo(bt, bb), w), round), 14);
        R r3 = V::Srl32(V::Add32(V::Madd16(V::Unpack16Hi(bt, bb), w), round), 14);
        V::Store(out + i, V::Pack(V::PackS32(r0, r1), V::PackS32(r2, r3)));
    }
}

void InstallVectorKernels(SpanKernels& k) {
    k.mBlendStraight[0][0] = BlendStraightNormal<false>;
    k.mBlendStraight[0][1] = BlendStraightNormal<true>;
    k.mBlendStraight[1][0] = BlendStraightAdd<false>;
    k.mBlendStraight[1][1] = BlendStraightAdd<true>;
    k.mBlendPremul[0][0] = BlendPremulNormal<false>;
    k.mBlendPremul[0][1] = BlendPremulNormal<true>;
    k.mBlendPremul[1][0] = BlendPremulAdd<false>;
    k.mBlendPremul[1][1] = BlendPremulAdd<true>;
    k.mFill[0] = FillNormal;
    k.mFill[1] = FillAdd;
    k.mSampleNearest = SampleNearest;
    k.mSampleBilinear = SampleBilinear;
    k.mTintStraight = TintStraightRow;
    k.mTintPremul = TintPremulRow;
    k.mPremultiply = PremultiplyRow;
    k.mStretchHorizontal = StretchHorizontal;
    k.mStretchVertical = StretchVertical;
    k.mDrawNearest[0][0] = DrawNearest<0, false>;
    k.mDrawNearest[0][1] = DrawNearest<0, true>;
    k.mDrawNearest[1][0] = DrawNearest<1, false>;
    k.mDrawNearest[1][1] = DrawNearest<1, true>;
    k.mDrawBilinear[0][0] = DrawBilinear<0, false>;
    k.mDrawBilinear[0][1] = DrawBilinear<0, true>;
    k.mDrawBilinear[1][0] = DrawBilinear<1, false>;
    k.mDrawBilinear[1][1] = DrawBilinear<1, true>;
}
